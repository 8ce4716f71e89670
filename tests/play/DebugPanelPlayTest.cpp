// The developer panel, booted as the binary boots the game with --debug and
// tapped through real pointer events: it shows only while a level is played,
// its progress slider dragged to the end wins the level through the game
// flow's progress, its add-key control lights the game page's key row, and
// its reset control wipes the store and quits with exit code 0, so the next
// start is a first launch; it shows the scale the 3D scene is drawn at.
// Without --debug the game scene has no panel.
#include "engine/app/Application.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/app/DebugController.h"
#include "game/app/GameController.h"
#include "game/boot/GameBoot.h"
#include "game/kit/Tarvo.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/screens/FinishPage.h"
#include "game/screens/GamePage.h"
#include "game/shop/KeyIndicator.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SettledTap.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using namespace game;

namespace {

class DebugPanelPlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataFolder::SetPath(_data.String());
        ASSERT_TRUE(PlayerStorage::Open(DataFolder::File("player.db")));
        Tarvo::SetMode(TarvoMode::Instant);
    }

    // Boots the game as main does and waits for the first level.
    void Boot(bool debug) {
        GameBoot::SetDebugPanel(debug);
        ASSERT_TRUE(GameBoot::Start());
        ASSERT_TRUE(WaitFor(
            [] {
                return World::FindObjectOfType<GamePage>() && PlayerData::CurrentLevel() == 1 &&
                       World::FindObjectOfType<GamePage>()->GetComponent<Canvas>()->enabled();
            },
            10));
        StepSeconds(3); // past the start-up cover
    }
    bool WaitFor(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (condition())
                return true;
            StepFrames(1);
        }
        return condition();
    }
    static Vec2 Centre(const Component& element) {
        UiSystem::Refresh();
        Vec3 c[4];
        element.GetComponent<RectTransform>()->GetWorldCorners(c);
        return Vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    }
    static void Tap(const Vec2& point) {
        testing_support::WaitUntilTapsAreTaken(point, [] { StepFrames(1); });
        ScriptedInput::Press(point);
        StepFrames(1);
        ScriptedInput::Release();
        StepFrames(1);
    }
    // Taps the panel's control that names `call`.
    void TapPanel(const std::string& call) {
        for (ButtonScript* control : World::FindObjectsOfType<ButtonScript>())
            for (const std::string& name : control->onClickCalls)
                if (name == call) {
                    Tap(Centre(*control));
                    return;
                }
        FAIL() << "no control for " << call;
    }
    void StartPlay() {
        for (ButtonScript* control : World::FindObjectsOfType<ButtonScript>())
            for (const std::string& name : control->onClickCalls)
                if (name == "GamePage.OnStartGameClicked")
                    Tap(Centre(*control));
        ASSERT_TRUE(GameController::IsGameStarted());
    }

    testing_support::TempFolder _data;
};

} // namespace

TEST_F(DebugPanelPlayTest, WithoutTheOptionThereIsNoPanel) {
    Boot(false);
    StartPlay();
    EXPECT_EQ(World::FindObjectOfType<DebugController>(true), nullptr);
}

TEST_F(DebugPanelPlayTest, ThePanelShowsTheScaleTheSceneIsDrawnAt) {
    RendererOptions options;
    options.nullBackend = true;
    options.renderScale = 0.7f;
    Renderer::Init(options);
    Boot(true);
    StartPlay();
    const DebugController* panel = World::FindObjectOfType<DebugController>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->_RenderScaleCaption, nullptr);
    EXPECT_EQ(panel->_RenderScaleCaption->text(), "SCALE 0.70 FIXED");
}

TEST_F(DebugPanelPlayTest, TheSliderDraggedToItsEndWinsTheLevel) {
    Boot(true);
    DebugController* panel = World::FindObjectOfType<DebugController>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->_Canvas->enabled()) << "hidden until play runs";
    std::vector<float> progress;
    ScopedConnection heard =
        Connect(GameController::OnProgressChanged, [&](float v) { progress.push_back(v); });
    int wins = 0;
    ScopedConnection won = Connect(GameController::OnGameFinished, [&] { ++wins; });
    StartPlay();
    EXPECT_TRUE(panel->_Canvas->enabled());
    EXPECT_FALSE(panel->_AddGemButton->activeSelf());

    // A finger pressed on the slider's left part and dragged past its right end.
    Vec3 c[4];
    panel->_Progress->GetComponent<RectTransform>()->GetWorldCorners(c);
    const float y = (c[0].y + c[2].y) * 0.5f;
    testing_support::WaitUntilTapsAreTaken(Vec2(c[0].x + 10, y), [] { StepFrames(1); });
    ScriptedInput::Press(Vec2(c[0].x + 10, y));
    StepFrames(1);
    for (float x = c[0].x + 10; x <= c[2].x + 40; x += 25) {
        ScriptedInput::MoveTo(Vec2(x, y));
        StepFrames(1);
    }
    ScriptedInput::Release();
    StepFrames(1);
    ASSERT_FALSE(progress.empty());
    EXPECT_LT(progress.front(), 0.2f);
    EXPECT_FALSE(GameController::IsGameStarted()) << "the level is finished";
    ASSERT_TRUE(
        WaitFor([] { return World::FindObjectOfType<FinishPage>()->GetComponent<Canvas>()->enabled(); }, 2));
    // The drag went on past the slider's end after play stopped and the panel
    // was hidden: the level was won once, and nothing more reached the flow.
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);
    EXPECT_FALSE(panel->_Canvas->enabled());
}

TEST_F(DebugPanelPlayTest, AddKeyLightsTheKeyRowAddCrystalsPaysAndResetDataLeavesAFirstLaunch) {
    Boot(true);
    StartPlay();
    StepSeconds(0.5); // the game-info face with its key row grows in
    std::vector<KeyIndicator*> row;
    for (KeyIndicator* key : World::FindObjectsOfType<KeyIndicator>())
        if (key->GetGameObject().transform().IsChildOf(World::FindObjectOfType<GamePage>()->GetTransform()))
            row.push_back(key);
    ASSERT_FALSE(row.empty());
    auto lit = [&] {
        int count = 0;
        for (KeyIndicator* key : row)
            count += key->GetKeyState() == KeyState::Enable ? 1 : 0;
        return count;
    };
    EXPECT_EQ(lit(), 0);
    TapPanel("DebugController.AddKey");
    EXPECT_EQ(ChestRoomController::CountKeys(), 1);
    EXPECT_EQ(lit(), 1);
    EXPECT_EQ(PlayerStorage::GetInt("KeyCount", -1), 1);
    // Crystals to try the garage with, stored at once.
    const int crystals = PlayerData::CountСrystals();
    TapPanel("DebugController.AddCrystals");
    EXPECT_EQ(PlayerData::CountСrystals(), crystals + 500);
    EXPECT_FALSE(PlayerStorage::HasUnsavedChanges());

    TapPanel("DebugController.ResetData");
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(Application::exitCode(), 0);
    // The file on disk holds nothing: the next start is a first launch.
    PlayerStorage::Close();
    ASSERT_TRUE(PlayerStorage::Open(DataFolder::File("player.db")));
    for (const char* key : {"levelIndex", "\u0421rystal", " BonusLevelIndexGenerated", "AnalyticsLevelIndex",
                            "KeyCount", "BoxRewardProgress", "Toothpaste", "WheelOwned0", "WheelSelected"})
        EXPECT_FALSE(PlayerStorage::HasKey(key)) << key;
}

// The panel's restart puts the wheel back and stops play; the game page,
// still open, brings back its title face, and a tap on it starts the level
// again (it used to stay in its in-play face, where nothing started play).
TEST_F(DebugPanelPlayTest, RestartBringsBackTheTitleFaceAndATapStartsTheLevelAgain) {
    Boot(true);
    StartPlay();
    ASSERT_TRUE(GameController::IsGameStarted());
    StepSeconds(1.0);
    int builds = 0;
    ScopedConnection built = Connect(GameController::OnGenerateLevel, [&] { ++builds; });
    TapPanel("DebugController.SetNextLevelBonus");
    EXPECT_FALSE(GameController::IsGameStarted());
    auto* page = World::FindObjectOfType<GamePage>();
    ASSERT_TRUE(WaitFor([&] { return page->_logo->GetGameObject().activeInHierarchy(); }, 2))
        << "the title face did not come back";
    StepSeconds(2.0);
    StartPlay();
    EXPECT_TRUE(GameController::IsGameStarted()) << "no tap starts the level after the restart";
    EXPECT_EQ(PlayerData::CurrentLevel(), 1);
    EXPECT_EQ(builds, 0) << "the level is replayed in place, not built again";
}

// The panel's win finishes the level once, stored like any win, and the
// finish page follows; the panel hides with play.
TEST_F(DebugPanelPlayTest, WinFinishesTheLevelOnceAndTheFinishPageFollows) {
    Boot(true);
    StartPlay();
    DebugController* panel = World::FindObjectOfType<DebugController>(true);
    int wins = 0;
    ScopedConnection won = Connect(GameController::OnGameFinished, [&] { ++wins; });
    TapPanel("DebugController.Victory");
    panel->Victory(); // a second press reaching the flow finishes nothing more
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(GameController::IsGameStarted());
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex", -1), 2);
    EXPECT_FALSE(panel->_Canvas->enabled());
    EXPECT_TRUE(
        WaitFor([] { return World::FindObjectOfType<FinishPage>()->GetComponent<Canvas>()->enabled(); }, 2));
}

// Every caption of the panel's controls fits the plate it is drawn on ("RESET DATA" ran
// over its button's rounded ends).
TEST_F(DebugPanelPlayTest, EveryCaptionFitsItsControl) {
    Boot(true);
    StartPlay();
    const DebugController* panel = World::FindObjectOfType<DebugController>(true);
    ASSERT_NE(panel, nullptr);
    int checked = 0;
    for (const Text* text : panel->GetGameObject().GetComponentsInChildren<Text>()) {
        // A caption lies on its control's visual, the plate drawn under it.
        const Transform* visual = text->GetTransform().parent();
        const Transform* button = visual ? visual->parent() : nullptr;
        const auto* control = visual ? visual->GetGameObject().GetComponent<RectTransform>() : nullptr;
        if (!control || !button || !button->GetGameObject().GetComponent<ButtonScript>())
            continue;
        ++checked;
        // The plate's rounded ends leave a quarter of its height less room.
        const float room = control->size().x - control->size().y * 0.25f;
        EXPECT_LE(text->preferredWidth(), room) << '"' << text->text() << '"';
    }
    EXPECT_GT(checked, 3);
}
