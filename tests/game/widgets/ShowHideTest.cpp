/*
 * Checks the fade of a canvas group by ShowHide and a few small animators, by stepping time and
 * sampling alpha, position, rotation or sprite. ShowHide remembers whether it is shown, and a
 * request for the state it already holds is dropped along with its callback, so the order of Show
 * and Hide calls decides which callbacks run. Samples are placed inside a fade and after its end.
 * The animator tests do the same with turning points and frame changes.
 */
#include "game/widgets/ShowHide.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/widgets/SneakerRotator.h"
#include "game/widgets/SpriteAnim.h"
#include "game/widgets/TapAndReleaseAnimator.h"
#include "game/widgets/VictoryTextAnimator.h"
#include "tests/game/widgets/UiTestKit.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

class ShowHideTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui_test::UseTestScreen();
        _canvas = ui_test::MakeCanvas();
        _group = ui_test::MakeGroup(_canvas->GetTransform());
        _showHide = _canvas->GetGameObject().AddComponent<ShowHide>();
        _showHide->_canvasGroup = _group;
    }

    Canvas* _canvas = nullptr;
    CanvasGroup* _group = nullptr;
    ShowHide* _showHide = nullptr;
    int _calls = 0;
    // Callbacks from this share one counter, so a test reads the number of completed requests as a
    // running total.
    std::function<void()> Count() {
        return [this] { ++_calls; };
    }
};

} // namespace

TEST_F(ShowHideTest, ANewGroupCountsAsShownSoItsFirstHideFadesItOutEvenWhenStoredInvisible) {
    _group->SetAlpha(0);
    // The remembered state decides here, not the alpha: although already invisible, the group
    // takes the full fade, is still active at 0.1 seconds and is deactivated by 0.25.
    _showHide->Hide(Count());
    StepSeconds(0.1);
    EXPECT_TRUE(_group->GetGameObject().activeSelf());
    StepSeconds(0.15);
    EXPECT_FALSE(_group->GetGameObject().activeSelf());
    EXPECT_EQ(_calls, 1);
    // The fade leaves the scale at 1: hiding only fades.
    EXPECT_FLOAT_EQ(_group->GetTransform().localScale().x, 1);
}

TEST_F(ShowHideTest, AskingForTheStateItIsAlreadyInRunsNoCallback) {
    _showHide->Show(Count());
    // The wait is longer than a fade, so a callback that was merely late would still be caught.
    StepSeconds(0.3);
    EXPECT_EQ(_calls, 0);
    _showHide->Hide(Count());
    StepSeconds(0.3);
    ASSERT_EQ(_calls, 1);
    _showHide->Hide(Count());
    StepSeconds(0.3);
    EXPECT_EQ(_calls, 1);
    _showHide->Show(Count());
    StepSeconds(0.1);
    // Showing activates the group at the start of the fade, since an inactive group could not be
    // seen fading in.
    EXPECT_TRUE(_group->GetGameObject().activeSelf());
    EXPECT_GT(_group->alpha(), 0);
    EXPECT_LT(_group->alpha(), 1);
    StepSeconds(0.15);
    EXPECT_EQ(_calls, 2);
    EXPECT_FLOAT_EQ(_group->alpha(), 1);
}

TEST_F(ShowHideTest, ShownAtOnceAGroupFadesOutOnHideAndIgnoresAShowWithCallback) {
    _showHide->Hide();
    StepSeconds(0.3);
    // The flag asks for an immediate show, so the checks follow without a frame in between.
    _showHide->Show(true);
    EXPECT_TRUE(_group->GetGameObject().activeSelf());
    EXPECT_FLOAT_EQ(_group->alpha(), 1);
    // The immediate show already updated the remembered state, which makes this request a repeat.
    _showHide->Show(Count());
    StepSeconds(0.3);
    EXPECT_EQ(_calls, 0);
    _showHide->Hide(Count());
    StepSeconds(0.3);
    EXPECT_EQ(_calls, 1);
    EXPECT_FALSE(_group->GetGameObject().activeSelf());
}

TEST_F(ShowHideTest, ShowingAtOnceDuringAFadeOutKeepsTheGroupShown) {
    _showHide->Hide();
    StepSeconds(0.1);
    // The running fade has to be stopped here. Left alone, it would reach its end during the next
    // wait and deactivate the group.
    _showHide->Show(true);
    StepSeconds(0.3);
    EXPECT_TRUE(_group->GetGameObject().activeSelf());
    EXPECT_FLOAT_EQ(_group->alpha(), 1);
    EXPECT_TRUE(_showHide->IsShow);
}

namespace {

class SmallAnimatorsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui_test::UseTestScreen();
        _canvas = ui_test::MakeCanvas();
    }
    Canvas* _canvas = nullptr;
};

} // namespace

TEST_F(SmallAnimatorsTest, HandHintSlidesOutAndBackAndShowFalseStopsItAndHidesEveryPart) {
    GameObject* root = GameObject::Create("Hint", &_canvas->GetTransform());
    // The hint's parts and duration are set while the root is inactive, before it wakes.
    root->SetActive(false);
    auto* background = ui_test::MakeImage(root->transform(), Vec2(0), Vec2(900, 200), "Background");
    auto* hand = ui_test::MakeImage(root->transform(), Vec2(100, 0), Vec2(150, 150), "Hand");
    auto* text = ui_test::MakeText(root->transform(), "Text");
    auto* hint = root->AddComponent<TapAndReleaseAnimator>();
    hint->_hand = hand;
    hint->_background = background;
    hint->_text = text;
    hint->_moveDuration = 1;
    root->SetActive(true);
    const float startX = hand->GetTransform().localPosition().x;

    hint->Show(true);
    // The slide takes 1 second, so by now the hand is at its far end. The extra millisecond keeps
    // rounding in the step times from leaving the sample just short.
    StepSeconds(1.1 + 1e-3);
    EXPECT_NEAR(hand->GetTransform().localPosition().x, 590, 0.5f);
    StepSeconds(1.1);
    // The way back ends 10 units from where the hand began, not at the exact start.
    EXPECT_NEAR(hand->GetTransform().localPosition().x, startX + 10, 0.5f);

    // Stopping disables the three parts but leaves the hand where it is; it is not moved back to
    // the start.
    hint->Show(false);
    EXPECT_FALSE(hand->enabled());
    EXPECT_FALSE(background->enabled());
    EXPECT_FALSE(text->enabled());
    const float stoppedAt = hand->GetTransform().localPosition().x;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(hand->GetTransform().localPosition().x, stoppedAt);
}

TEST_F(SmallAnimatorsTest, SpriteAnimHoldsTheFirstFrameForTheDelayAndTheOthersForTheirWait) {
    GameObject* root = GameObject::Create("Anim", &_canvas->GetTransform());
    root->SetActive(false);
    auto* image = ui_test::MakeImage(root->transform(), Vec2(0), Vec2(100, 100));
    auto* anim = image->GetGameObject().AddComponent<SpriteAnim>();
    for (const char* shape : {"shape:circle", "shape:square", "shape:star", "shape:ring"})
        anim->sprites.push_back(Sprite::Load(shape));
    // Sampled every 10 ms, a wait of 0.1 seconds gives runs of 10 samples, and the 0.5 second
    // delay on the first frame gives 50.
    anim->wait_time = 0.1f;
    anim->delay_time = 0.5f;
    root->SetActive(true);
    StepFrames(1);
    anim->Play();

    // Sample the frame shown every 10 ms over 1.2 s and measure how long each lasts.
    std::vector<std::pair<std::string, int>> runs;
    // One cycle lasts 0.5 + 3 × 0.1 = 0.8 seconds, so 1.2 seconds reach into the second cycle. The
    // fifth run is therefore the circle again, cut short, and its length is not checked.
    for (int i = 0; i < 120; ++i) {
        StepFrames(1, 0.01);
        const std::string shown = image->sprite()->name();
        // A change of name opens a new run, so the circle's return is counted apart from its first
        // showing.
        if (runs.empty() || runs.back().first != shown)
            runs.emplace_back(shown, 0);
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 5u);
    EXPECT_EQ(runs[0].first, "shape:circle");
    EXPECT_NEAR(runs[0].second, 50, 1);
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_NEAR(runs[i].second, 10, 1) << runs[i].first;
    EXPECT_EQ(runs[4].first, "shape:circle");
}

TEST_F(SmallAnimatorsTest, RotatorsAndSwayingTitlesLoopForEverAndStopWithTheirObject) {
    GameObject* preview = GameObject::Create("Preview");
    preview->AddComponent<SneakerRotator>();
    StepSeconds(1.0);
    // A full turn takes 2 seconds, so the preview faces 180 degrees after one.
    EXPECT_NEAR(std::abs(preview->transform().localEulerAngles().y - 180), 0, 1.0f);
    StepSeconds(1.0);
    const Vec3 turned = preview->transform().localEulerAngles();
    // After a whole turn the angle may read just above 0 or just below 360. Taking the smaller
    // distance accepts both: 359.5 counts as 0.5.
    EXPECT_NEAR(std::min(turned.y, 360 - turned.y), 0, 1.0f);

    GameObject* title = GameObject::Create("Title");
    title->AddComponent<VictoryTextAnimator>();
    StepSeconds(1.5);
    // The title sways 20 degrees to each side of 180, and a swing from 160 to 200 takes 1.5
    // seconds.
    EXPECT_NEAR(title->transform().localEulerAngles().y, 160, 0.5f);
    StepSeconds(1.5);
    EXPECT_NEAR(title->transform().localEulerAngles().y, 200, 0.5f);

    GameObject::Destroy(preview);
    GameObject::Destroy(title);
    // Both loops have no end of their own, so these frames would expose one still turning a
    // destroyed object.
    StepFrames(2);
}
