// The first seconds of a launch as a player meets them: the start-up scene's
// cover lifts off the game scene, whose pages were just registered. Pages
// that are not open must neither show through nor take a tap, whatever their
// close animations at registration are still doing.
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameController.h"
#include "game/app/IntroController.h"
#include "game/boot/GameBoot.h"
#include "game/progress/BoxRewardController.h"
#include "game/progress/PlayerData.h"
#include "game/screens/BasePage.h"
#include "game/screens/GamePage.h"
#include "game/screens/PageManager.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

constexpr int SCREEN_W = 540;
constexpr int SCREEN_H = 960;

class LaunchPlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataFolder::SetPath(_data.String());
        Screen::SetSize(SCREEN_W, SCREEN_H);
    }
    void TearDown() override {
        EngineTest::TearDown();
        DataFolder::SetPath("");
    }

    testing_support::TempFolder _data{"data"};
};

// The page that an interface element belongs to, or null.
BasePage* PageOf(const Graphic* graphic) {
    for (const Transform* t = graphic ? &graphic->GetTransform() : nullptr; t; t = t->parent())
        if (auto* page = t->GetGameObject().GetComponent<BasePage>())
            return page;
    return nullptr;
}

// The path of an object from the interface's root, for messages.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->GetGameObject().name() + "/" + path;
    return path;
}

Vec2 MiddleOf(const GameObject& object) {
    Vec3 corners[4];
    object.GetComponent<RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// What this frame would let a tap reach, on a grid over the whole screen:
// every hit that lands in a page other than the opened one.
std::vector<std::string> TapsReachingUnopenedPages(const PageManager& manager) {
    std::vector<std::string> reached;
    for (int y = 10; y < SCREEN_H; y += 40)
        for (int x = 10; x < SCREEN_W; x += 40) {
            const Graphic* hit = EventSystem::Raycast(Vec2(x, y));
            if (BasePage* page = PageOf(hit); page && page != manager.OpenedPage())
                reached.push_back(PathOf(hit->GetGameObject()));
        }
    return reached;
}

// Every element of a page other than the game page that this frame draws.
std::vector<std::string> ShownOutsideTheGamePage() {
    std::vector<std::string> shown;
    for (const UiElement& element : UiSystem::Elements()) {
        BasePage* page = PageOf(element.graphic);
        if (page && !dynamic_cast<GamePage*>(page) && element.alpha * element.graphic->color.a > 0.002f)
            shown.push_back(PathOf(element.graphic->GetGameObject()));
    }
    return shown;
}

} // namespace

TEST_F(LaunchPlayTest, OnlyTheGamePageDrawsOrTakesTapsFromTheFrameTheCoverIsClear) {
    ASSERT_TRUE(GameBoot::Start());
    auto* intro = World::FindObjectOfType<IntroController>();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(intro->m_FadeImg, nullptr);
    const Ref<Image> cover(intro->m_FadeImg);

    int clearFrame = -1;
    int registeredFrame = -1;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        StepFrames(1);
        const PageManager* manager = PageManager::Instance();
        if (!manager)
            continue;
        if (registeredFrame < 0)
            registeredFrame = frame;
        UiSystem::Refresh();
        const auto taps = TapsReachingUnopenedPages(*manager);
        ASSERT_TRUE(taps.empty()) << "frame " << frame << ": a tap reaches " << taps.front();
        if (clearFrame < 0 && (!cover || cover->color.a <= 0))
            clearFrame = frame;
        if (clearFrame < 0)
            continue;
        ASSERT_NE(dynamic_cast<GamePage*>(manager->OpenedPage()), nullptr) << "frame " << frame;
        const auto shown = ShownOutsideTheGamePage();
        ASSERT_TRUE(shown.empty()) << "frame " << frame << " (the cover cleared on frame " << clearFrame
                                   << "): " << shown.front() << " shows";
    }
    ASSERT_GE(registeredFrame, 0);
    ASSERT_GE(clearFrame, registeredFrame);
    // The closed pages' registration animations run past the cover (the revive
    // page's lasts 0.75 s), so the frames checked above include them.
    EXPECT_LT(clearFrame - registeredFrame, 45);
}

// Without the start-up cover in front, a player's taps on the spots of the
// closed pages' controls during their registration animations reach nothing
// but the game page, which ignores taps in its first half second.
TEST_F(LaunchPlayTest, TapsOnClosedPagesControlsRightAfterRegistrationChangeNothing) {
    GameBoot::RegisterComponents();
    GameBoot::DeclareScenes();
    ASSERT_NE(SceneManager::LoadScene(GameBoot::GAME_SCENE), nullptr);
    StepFrames(1);
    const PageManager* manager = PageManager::Instance();
    ASSERT_NE(manager, nullptr);

    std::vector<Vec2> spots;
    for (const auto& [type, page] : manager->Pages)
        if (page != manager->OpenedPage())
            for (ButtonScript* button : page->GetGameObject().GetComponentsInChildren<ButtonScript>(true))
                spots.push_back(MiddleOf(button->GetGameObject()));
    ASSERT_FALSE(spots.empty());

    // Round after round over every spot, from 0.05 s to 0.45 s after registration.
    StepFrames(3);
    for (std::size_t frame = 3, next = 0; frame + 2 <= 27; frame += 2, ++next) {
        ScriptedInput::Press(spots[next % spots.size()]);
        StepFrames(1);
        ScriptedInput::Release();
        StepFrames(1);
    }
    EXPECT_EQ(PlayerData::CurrentLevel(), 1);
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 0);
    EXPECT_FALSE(GameController::IsGameStarted());
    EXPECT_NE(dynamic_cast<GamePage*>(manager->OpenedPage()), nullptr);
}
