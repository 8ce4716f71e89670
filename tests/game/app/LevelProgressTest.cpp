/*
 * Checks how the wheel's place along x becomes a progress fraction, how that fraction moves the
 * player's bar, and how labels follow the stored level number. The progress fixture announces a
 * level through LevelSpawned; a test then moves the wheel and raises the fixed update by hand, and
 * whatever ChangeProgress sends lands in _published. Progress flows only once GameController says
 * play has started, so tests that expect values set that before stepping. The label test uses a
 * fixture of its own and needs no laid level.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/LevelIndicator.h"
#include "game/app/LevelIndicatorTMP.h"
#include "game/app/LevelProgressUI.h"
#include "game/app/PlayerProgressManager.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/StartFinishChunks.h"
#include "game/level/WayBuilder.h"
#include "game/progress/PlayerData.h"
#include "game/wheel/Wheel.h"
#include "tests/game/widgets/UiTestKit.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// A laid level from x = 10 (the spawn point) to x = 110 (the finish chunk's
// root) with a wheel whose body the test moves along x.
class LevelProgressTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui_test::UseTestScreen();
        PlayerProgressManager::Init();
        _spawn = GameObject::Create("Spawn");
        _spawn->transform().SetPosition(Vec3(10, 1, 0));
        _finish = GameObject::Create("Finish");
        _finish->transform().SetPosition(Vec3(110, 0, 0));
        GameObject* wheelObject = GameObject::Create("Wheel");
        _wheel = wheelObject->AddComponent<Wheel>();
        _published.clear();
        // Listening begins before the level is announced, so a value sent by the announcement
        // itself would land in _published and break the tests that count what arrives.
        _watch = Connect(PlayerProgressManager::ChangeProgress, [this](float p) { _published.push_back(p); });
        WayBuilder::LevelSpawned.Raise(
            StartFinishChunks(&_spawn->transform(), &_finish->transform(), _wheel));
    }
    // Moves the wheel's followed body (or the wheel itself) to world x.
    void MoveWheelTo(float x) {
        // Without a followed body the wheel's own transform is moved instead. The expected
        // fractions come from x alone; y just stays at the spawn's height.
        Transform* follow = _wheel->GetFollowCamera();
        Transform& moved = follow ? *follow : _wheel->GetTransform();
        moved.SetPosition(Vec3(x, 1, 0));
    }
    // Raising the event directly gives one progress reading per call, with no frames stepped and
    // so no dependence on frame timing.
    static void FixedStep() { ApplicationObserver::MonoFixedUpdate.Raise(0.02f); }

    GameObject* _spawn = nullptr;
    GameObject* _finish = nullptr;
    Wheel* _wheel = nullptr;
    std::vector<float> _published;
    // Declared after _published, so it is destroyed before the vector its handler writes to.
    ScopedConnection _watch;
};

} // namespace

// At x = 60 the wheel is (60 - 10) / (110 - 10) = 0.5 of the way. Exactly one value is expected,
// so neither the step before play nor the start of play may publish.
TEST_F(LevelProgressTest, NothingIsPublishedBeforePlayStartsThoughALevelIsLaid) {
    MoveWheelTo(60);
    FixedStep();
    EXPECT_TRUE(_published.empty());
    GameController::SetIsGameStarted(true);
    FixedStep();
    ASSERT_EQ(_published.size(), 1u);
    EXPECT_FLOAT_EQ(_published[0], 0.5f);
}

TEST_F(LevelProgressTest, ProgressIsClampedBehindTheSpawnAndPastTheFinish) {
    GameController::SetIsGameStarted(true);
    // Unclamped, these would give -0.5, 0, 0.25, 1 and 3.9. Repeated values count too: the list
    // holds 0 twice and 1 twice, so every step publishes even when nothing changed.
    for (float x : {-40.0f, 10.0f, 35.0f, 110.0f, 400.0f}) {
        MoveWheelTo(x);
        FixedStep();
    }
    EXPECT_EQ(_published, (std::vector<float>{0, 0, 0.25f, 1, 1}));
}

TEST_F(LevelProgressTest, TheBarFollowsAWheelThatRollsBack) {
    Canvas* canvas = ui_test::MakeCanvas();
    GameObject* root = GameObject::Create("ProgressUI", &canvas->GetTransform());
    // The root stays inactive while the sliders are wired in, so the component first becomes
    // active with its fields already set.
    root->SetActive(false);
    Slider* player = ui_test::MakeSlider(root->transform(), "Player");
    Slider* rival = ui_test::MakeSlider(root->transform(), "Rival");
    auto* ui = root->AddComponent<LevelProgressUI>();
    ui->_playerSmile = player;
    ui->_aI1Smile = rival;
    root->SetActive(true);
    // Hidden by hand so that the first progress above zero has to be what shows it again.
    player->GetGameObject().SetActive(false);

    GameController::SetIsGameStarted(true);
    // Play start hides the rival bar and zeroes every bar at once; a zero
    // leaves the hidden player bar hidden.
    EXPECT_FALSE(rival->GetGameObject().activeSelf());
    EXPECT_FALSE(player->GetGameObject().activeSelf());
    MoveWheelTo(70);
    FixedStep();
    EXPECT_TRUE(player->GetGameObject().activeSelf());
    // The bar is given 0.2 s to settle before it is read. From x = 70 it must show 0.6, and from x
    // = 40 fall back to 0.3 rather than hold its best value.
    StepSeconds(0.2);
    EXPECT_NEAR(player->value(), 0.6f, 1e-4f);
    MoveWheelTo(40);
    FixedStep();
    StepSeconds(0.2);
    EXPECT_NEAR(player->value(), 0.3f, 1e-4f);
    EXPECT_LT(_published.back(), _published.front());
}

TEST_F(LevelProgressTest, ALevelWhoseFinishIsItsSpawnIsDoneOnceReachedWithoutDividingByZero) {
    // This second announcement replaces the level from SetUp() with one of zero length at x = 10.
    // At x = 5 the wheel is still short of it and gives 0; at 10 it has arrived and gives 1.
    WayBuilder::LevelSpawned.Raise(StartFinishChunks(&_spawn->transform(), &_spawn->transform(), _wheel));
    GameController::SetIsGameStarted(true);
    MoveWheelTo(5);
    FixedStep();
    MoveWheelTo(10);
    FixedStep();
    EXPECT_EQ(_published, (std::vector<float>{0, 1}));
}

namespace {
class LevelIndicatorTest : public testing_support::EngineTest {};
} // namespace

TEST_F(LevelIndicatorTest, ShowsTheLevelNumberAndSwitchesAsSoonAsItChanges) {
    ui_test::UseTestScreen();
    Canvas* canvas = ui_test::MakeCanvas();
    GameObject* root = GameObject::Create("Labels", &canvas->GetTransform());
    root->SetActive(false);
    Text* plain = ui_test::MakeText(root->transform(), "Plain");
    Text* rich = ui_test::MakeText(root->transform(), "Rich");
    root->AddComponent<LevelIndicator>()->_text = plain;
    // Without a label set in the scene the rich variant takes the one on its object.
    rich->GetGameObject().AddComponent<LevelIndicatorTMP>();
    // Set while the labels are inactive, so they have to read the stored level when they come up
    // and can't rely on hearing the change.
    PlayerData::SetCurrentLevel(7);
    root->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(plain->text(), "LEVEL 7");
    EXPECT_EQ(rich->text(), "LEVEL 7");
    // No frame is stepped after this, so the labels must be rewritten during the call itself.
    PlayerData::SetCurrentLevel(8);
    EXPECT_EQ(plain->text(), "LEVEL 8");
    EXPECT_EQ(rich->text(), "LEVEL 8");
}
