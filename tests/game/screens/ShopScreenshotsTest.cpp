// Draws the shop (each tab, a roll highlight) and the chest room (closed,
// half open, all open, the key offer) on the offscreen driver with the
// shipped rewards, and saves the frames in the build's "screenshots" folder
// for people to look at; the checks make sure each frame drew the page.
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

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

class ShopScreenshots : public screens_test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        screens_test::StartScreenshotRenderer();
        PlayerData::SetCountСrystals(1250);
        RewardManager::UnlockReward(ChunkType::RubikCube);
        RewardManager::UnlockReward(ChunkType::Apple);
        StartInterface();
        StepSeconds(0.6);
    }
    void Save(const std::string& name) { screens_test::SaveFrame(SCREENSHOT_DIR, name); }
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
