// Buttons through the real input path: scripted presses, sampled input and the
// interface's event system delivering down, up, click and exit.
#include "game/widgets/buttons/ButtonScript.h"

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/widgets/buttons/AdsButton.h"
#include "game/widgets/buttons/ClickActions.h"
#include "tests/game/widgets/UiTestKit.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// The component a click list calls into.
class ClickCounter : public Component {
public:
    void Count() { ++count; }
    int count = 0;
};

// Lays out a canvas on the test screen and counts the clicks of the buttons it makes, so a test
// can tell an accepted tap from an ignored one.
class ButtonScriptTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui_test::UseTestScreen();
        _canvas = ui_test::MakeCanvas();
    }

    // A 400 × 200 control at the centre of the screen, with its visual as a
    // child image and a canvas group, shown and enabled.
    template <typename T = ButtonScript> T* MakeButton() {
        GameObject* root = GameObject::Create("Root", &_canvas->GetTransform());
        // The root stays inactive until the visual and the canvas group are assigned, so the
        // button already has both when it wakes.
        root->SetActive(false);
        // The canvas is drawn at half scale, so this control covers 200 × 100 pixels around the
        // screen centre.
        GameObject* object = ui_test::MakeElement(root->transform(), Vec2(0), Vec2(400, 200), "Button");
        CanvasGroup* group = object->AddComponent<CanvasGroup>();
        Image* visual = ui_test::MakeImage(object->transform(), Vec2(0), Vec2(400, 200), "Visual");
        T* button = object->AddComponent<T>();
        button->button = &visual->GetTransform();
        button->canvasGroup = group;
        root->SetActive(true);
        _connections.push_back(engine::Connect(button->onClick, [this] { ++clicks; }));
        // A control just shown takes no tap in its first moments.
        StepSeconds(UiSystem::SETTLE_SECONDS);
        return button;
    }

    // Scripted input only takes effect when a frame samples it, so Press and Release each step
    // one.
    static void Press() {
        ScriptedInput::Press(ui_test::SCREEN_CENTRE);
        StepFrames(1);
    }
    static void Release() {
        ScriptedInput::Release();
        StepFrames(1);
    }

    Canvas* _canvas = nullptr;
    int clicks = 0;
    std::vector<engine::ScopedConnection> _connections;
};

} // namespace

TEST_F(ButtonScriptTest, ATapClicksOnceAndTheVisualSpringsBack) {
    ButtonScript* button = MakeButton();
    Press();
    StepSeconds(0.2);
    // Holding the press shrinks the visual, not the button's own object, by more than 5 percent.
    EXPECT_LT(button->button->localScale().x, 0.95f);
    Release();
    EXPECT_EQ(clicks, 1);
    StepSeconds(0.3);
    EXPECT_NEAR(button->button->localScale().x, 1.0f, 1e-4f);
}

TEST_F(ButtonScriptTest, APressDraggedOffAndReleasedBackOnTheControlDoesNotClick) {
    MakeButton();
    Press();
    // The control reaches only 50 pixels above and below the centre, so a move of 300 pixels
    // leaves it.
    ScriptedInput::MoveTo(ui_test::SCREEN_CENTRE + Vec2(0, 300));
    // This frame is what delivers the exit. With both moves in one frame, only the final position
    // over the control would be sampled.
    StepFrames(1);
    ScriptedInput::MoveTo(ui_test::SCREEN_CENTRE);
    StepFrames(1);
    Release();
    EXPECT_EQ(clicks, 0);
    // The next clean tap is accepted again.
    ui_test::Tap(ui_test::SCREEN_CENTRE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScriptTest, TapsDuringTheAppearAnimationAreIgnoredAndTheFirstAfterItIsAccepted) {
    ButtonScript* button = MakeButton();
    // Hiding at once gives the appear animation a hidden control to start from.
    button->Hide(false);
    button->AppearAnimated();
    // This lands inside the appear animation. The later 0.25 seconds carry it past the end, where
    // the control enables itself.
    StepSeconds(0.1);
    ui_test::Tap(ui_test::SCREEN_CENTRE);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsEnabled());
    StepSeconds(0.25);
    ASSERT_TRUE(button->IsEnabled());
    ui_test::Tap(ui_test::SCREEN_CENTRE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScriptTest, AHiddenControlIgnoresClicksWhileItsHideAnimationRuns) {
    ButtonScript* button = MakeButton();
    bool hidden = false;
    button->Hide(true, [&] { hidden = true; });
    // The tap comes while the object is still active and fading, so it is the hide request itself
    // that must block it, not the deactivation at the end.
    ui_test::Tap(ui_test::SCREEN_CENTRE);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->GetGameObject().activeSelf());
    StepSeconds(0.25);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(button->GetGameObject().activeSelf());
    EXPECT_FLOAT_EQ(button->canvasGroup->alpha(), 0);
}

TEST_F(ButtonScriptTest, HidingAtOnceStopsAnAppearThatIsStillRunning) {
    ButtonScript* button = MakeButton();
    button->Hide(false);
    button->AppearAnimated();
    StepSeconds(0.1);
    // The immediate hide has to cancel the running appear, which would otherwise go on raising
    // alpha and enable the control when it finished. The 0.5 seconds that follow are long enough
    // to reveal that.
    button->Hide(false);
    StepSeconds(0.5);
    EXPECT_FALSE(button->GetGameObject().activeSelf());
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_FLOAT_EQ(button->canvasGroup->alpha(), 0);
}

TEST_F(ButtonScriptTest, TheClickListCallsTheNamedOperationOfItsTarget) {
    // Registration ties a text name to a member function, which lets a click list refer to the
    // operation by name.
    ClickActions::Register<ClickCounter, &ClickCounter::Count>("ClickCounter.Count");
    GameObject* target = GameObject::Create("Target");
    auto* counter = target->AddComponent<ClickCounter>();
    ButtonScript* button = MakeButton();
    // The two lists are read in parallel: the call at an index runs on the target at the same
    // index. Here the first pair counts once, and the second has an unregistered name, which is
    // logged as an error and calls nothing.
    button->onClickTargets = {target, target};
    button->onClickCalls = {"ClickCounter.Count", "ClickCounter.Nothing"};
    ui_test::Tap(ui_test::SCREEN_CENTRE);
    EXPECT_EQ(counter->count, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "button \"Button\": no click operation named \"ClickCounter.Nothing\""));
}

TEST_F(ButtonScriptTest, AnAdButtonThatAppearsWhileNotReadyStaysUnclickableUntilItTurnsReady) {
    AdsButton* button = MakeButton<AdsButton>();
    EXPECT_TRUE(button->IsButtonReady());
    EXPECT_EQ(button->RewardPlace(), "ad_rewarded_revive");
    // Still active, so no reactivation restarts the readiness routine meanwhile.
    button->SetIsButtonReady(false);
    button->AppearAnimated();
    // Half a second outlasts the appear animation, so the button is still disabled because it is
    // not ready and not because it is still appearing.
    StepSeconds(0.5);
    ui_test::Tap(ui_test::SCREEN_CENTRE);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsEnabled());
    // Becoming ready enables the button that has already appeared, with no second appear needed.
    button->SetIsButtonReady(true);
    ui_test::Tap(ui_test::SCREEN_CENTRE);
    EXPECT_EQ(clicks, 1);
}
