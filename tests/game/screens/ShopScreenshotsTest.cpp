// Draws the shop (each tab, a roll highlight) and the chest room (closed,
// half open, all open, the key offer) on the offscreen driver with the
// shipped rewards, and saves the frames in the build's "screenshots" folder
// for people to look at; the checks make sure each frame drew the page.
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SnapScrollView.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/screens/PageManager.h"
#include "game/screens/chestroom/ChestRoomItem.h"
#include "game/screens/chestroom/ChestRoomListItems.h"
#include "game/screens/chestroom/ChestRoomPage.h"
#include "game/screens/shop/ShopPage.h"
#include "game/screens/shop/UnlockRandom.h"
#include "tests/game/screens/GameUiFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

class ShopScreenshots : public screens_test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        RendererOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        ASSERT_TRUE(Renderer::Init(options));
        GameObject* sky = GameObject::Create("Sky");
        sky->SetTag("MainCamera");
        sky->AddComponent<Camera>()->backgroundColor = Color(0.5f, 0.78f, 0.95f, 1);
        PlayerData::SetCountСrystals(1250);
        RewardManager::UnlockReward(ChunkType::RubikCube);
        RewardManager::UnlockReward(ChunkType::Apple);
        StartInterface();
        StepSeconds(0.6);
    }
    void Save(const std::string& name) {
        const std::filesystem::path dir(SCREENSHOT_DIR);
        std::filesystem::create_directories(dir);
        const std::string file = (dir / (name + ".png")).string();
        ASSERT_TRUE(Renderer::Screenshot(file));
        std::vector<std::uint8_t> rgba;
        int w = 0;
        int h = 0;
        ASSERT_TRUE(Renderer::ReadFrame(rgba, w, h));
        int differing = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            differing += rgba[i] != rgba[0] || rgba[i + 1] != rgba[1] || rgba[i + 2] != rgba[2];
        EXPECT_GT(differing, w * h / 50) << name;
        std::printf("screenshot %s\n", file.c_str());
    }
    void TapOn(ChestRoomItem* chest) const { GameUiTest::TapOn(chest->GetGameObject()); }
    using GameUiTest::TapOn;
    std::vector<ChestRoomItem*> Chests() const {
        return Get<ChestRoomListItems>("ChestRoomPage/Content/Middle/Chests")->Items();
    }
};

} // namespace

TEST_F(ShopScreenshots, EveryTabAndARollHighlight) {
    TapOn("GamePage/Logo/ShopButton/Visual");
    StepSeconds(1.2);
    ASSERT_TRUE(Shown("ShopPage"));
    Save("Shop_Regular");
    TapOn("ShopPage/Panel/RightArrow/Visual");
    StepSeconds(1.0);
    Save("Shop_Epic");
    TapOn("ShopPage/Panel/RightArrow/Visual");
    StepSeconds(1.0);
    Save("Shop_Legendary");
    TapOn("ShopPage/Panel/LeftArrow/Visual");
    TapOn("ShopPage/Panel/LeftArrow/Visual");
    StepSeconds(1.0);
    Get<UnlockRandom>("ShopPage/Panel/UnlockRandom")->StartRoll();
    StepSeconds(0.65);
    Save("Shop_Roll");
}

TEST_F(ShopScreenshots, ChestRoomClosedHalfOpenAllOpenAndTheKeyOffer) {
    ChestRoomController::SetCountKeys(3);
    PageManager::Open<ChestRoomPage>();
    StepSeconds(1.0);
    ASSERT_TRUE(Shown("ChestRoomPage"));
    Save("ChestRoom_Closed");
    std::vector<ChestRoomItem*> chests = Chests();
    ASSERT_EQ(chests.size(), 9u);
    // The main chest is opened last, so the half-open room still hides it.
    std::size_t main = 0;
    for (std::size_t i = 0; i < chests.size(); ++i)
        if (chests[i]->RewardKey())
            main = i;
    std::vector<ChestRoomItem*> ordinary;
    for (std::size_t i = 0; i < chests.size(); ++i)
        if (i != main)
            ordinary.push_back(chests[i]);
    TapOn(ordinary[0]);
    StepSeconds(0.3);
    TapOn(ordinary[4]);
    StepSeconds(1.5);
    Save("ChestRoom_HalfOpen");
    TapOn(ordinary[7]);
    StepSeconds(7.0);
    Save("ChestRoom_KeyOffer");
    for (ChestRoomItem* chest : chests)
        chest->OpenState(true);
    StepSeconds(0.6);
    Save("ChestRoom_AllOpen");
}
