/*
 * Checks the key row, the crystal counter and the box progress bar on a bare test canvas, without
 * the full interface. The key row and the crystal counter follow shared static state in
 * ChestRoomController and PlayerData: they read it when they come up and then react to its change
 * events. The box widget instead shows only the figures passed to it, which the tests take from
 * BoxRewardController. Widgets are wired by hand, so the order of setting state, filling fields
 * and activating objects decides what each test proves.
 */
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/BoxRewardController.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"
#include "game/shop/BoxProgressWidget.h"
#include "game/shop/CountCrystalsIndicator.h"
#include "game/shop/CountKeysIndicator.h"
#include "game/shop/SmallKeyIndicator.h"
#include "tests/game/widgets/UiTestKit.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

class CountersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui_test::UseTestScreen();
        _canvas = ui_test::MakeCanvas();
    }

    // A row of three small key icons, created while `keys` keys are held.
    CountKeysIndicator* MakeKeyRow(int keys) {
        // Set before the row exists, so the icons get their first look from the stored count and
        // not from a change event.
        ChestRoomController::SetCountKeys(keys);
        GameObject* row = ui_test::MakeElement(_canvas->GetTransform(), Vec2(0), Vec2(600, 200), "Keys");
        // Kept inactive while the parts are added, so the indicator comes up only once its group
        // and icons are in place.
        row->SetActive(false);
        auto* indicator = row->AddComponent<CountKeysIndicator>();
        indicator->_canvasGroup = row->AddComponent<CanvasGroup>();
        for (int i = 0; i < 3; ++i) {
            // Centres fall at x = -200, 0 and 200, which leaves 50 between icons 150 wide.
            Image* image = ui_test::MakeImage(row->transform(), Vec2(-200 + 200 * i, 0), Vec2(150, 150));
            auto* icon = image->GetGameObject().AddComponent<SmallKeyIndicator>();
            icon->_image = image;
            // The star stands for a held key and the circle for a missing one; Looks reports these
            // names.
            icon->_enableSprite = Sprite::Load("shape:star");
            icon->_disableSprite = Sprite::Load("shape:circle");
            // Both lists are filled in the same order, so index 2 in a check is the third icon of
            // the row.
            _icons.push_back(icon);
            indicator->_indicators.push_back(icon);
        }
        row->SetActive(true);
        return indicator;
    }
    std::vector<std::string> Looks() const {
        std::vector<std::string> looks;
        // An icon with no sprite gives an empty name, so it shows up as a mismatch instead of a
        // null access.
        for (SmallKeyIndicator* icon : _icons)
            looks.push_back(icon->_image->sprite() ? icon->_image->sprite()->name() : "");
        return looks;
    }
    // The icons whose scale is animating (an animated swap shrinks them first).
    std::vector<bool> Animating() const {
        std::vector<bool> moving;
        // The limit sits just under 1 so that rounding in a finished animation does not count as
        // movement. Only a shrunken icon is noticed.
        for (SmallKeyIndicator* icon : _icons)
            moving.push_back(icon->_image->GetTransform().localScale().x < 0.999f);
        return moving;
    }

    Canvas* _canvas = nullptr;
    std::vector<SmallKeyIndicator*> _icons;
};

} // namespace

TEST_F(CountersTest, ARowCreatedWhileKeysAreHeldLightsThemAtOnceWithoutAnimation) {
    MakeKeyRow(3);
    // Read before any frame runs, so the icons must be lit during activation. The frame stepped
    // next would let an animation begin to shrink them, which the following check rules out.
    EXPECT_EQ(Looks(), (std::vector<std::string>{"shape:star", "shape:star", "shape:star"}));
    StepFrames(1);
    EXPECT_EQ(Animating(), (std::vector<bool>{false, false, false}));
    // This is a setting, not a sign of movement: it is true here while every icon is at rest, and
    // later swaps do animate.
    for (SmallKeyIndicator* icon : _icons)
        EXPECT_TRUE(icon->IsAnimated);
}

TEST_F(CountersTest, TwoKeysLightTwoIconsAndAThirdKeyAnimatesOnlyTheThirdIcon) {
    MakeKeyRow(2);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"shape:star", "shape:star", "shape:circle"}));
    int changes = 0;
    std::vector<engine::ScopedConnection> watches;
    for (SmallKeyIndicator* icon : _icons)
        watches.push_back(Connect(icon->KeyStateChanged, [&](KeyState) { ++changes; }));
    ChestRoomController::SetCountKeys(3);
    // Early enough to catch the swap while the icon is still shrunk; by 0.13 s in total it must be
    // back at full size with the star.
    StepSeconds(0.03);
    EXPECT_EQ(Animating(), (std::vector<bool>{false, false, true}));
    // The counter is shared by all three icons, so 1 means that the two already lit raised
    // nothing.
    EXPECT_EQ(changes, 1);
    StepSeconds(0.1);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"shape:star", "shape:star", "shape:star"}));
    EXPECT_EQ(Animating(), (std::vector<bool>{false, false, false}));
}

TEST_F(CountersTest, SettingTheSameKeyCountRaisesTheEventButLeavesEveryIconAlone) {
    MakeKeyRow(1);
    int raised = 0;
    int changes = 0;
    auto watch = Connect(ChestRoomController::CountKeysChanged, [&](int) { ++raised; });
    std::vector<engine::ScopedConnection> watches;
    for (SmallKeyIndicator* icon : _icons)
        watches.push_back(Connect(icon->KeyStateChanged, [&](KeyState) { ++changes; }));
    // The controller announces even an unchanged count, so each icon has to compare with its own
    // state before it reacts.
    ChestRoomController::SetCountKeys(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(changes, 0);
    // Counts are bounded to what the chest room can hold.
    ChestRoomController::SetCountKeys(7);
    EXPECT_EQ(ChestRoomController::CountKeys(), 3);
    ChestRoomController::SetCountKeys(-2);
    EXPECT_EQ(ChestRoomController::CountKeys(), 0);
}

TEST_F(CountersTest, ACrystalCounterFollowsTheBalanceAndFadesInOnceForTwoShows) {
    GameObject* object = ui_test::MakeElement(_canvas->GetTransform(), Vec2(0), Vec2(300, 100), "Crystals");
    object->SetActive(false);
    CanvasGroup* group = object->AddComponent<CanvasGroup>();
    Text* label = ui_test::MakeText(object->transform(), "Count");
    // Stored before the counter is added, so the first text must come from reading the balance;
    // the change to 57 then tests the event. The counter is never handed its label and has to find
    // it.
    PlayerData::SetCountСrystals(42);
    auto* counter = object->AddComponent<CountCrystalsIndicator>();
    object->SetActive(true);
    EXPECT_EQ(label->text(), "42");
    EXPECT_FALSE(group->interactable);
    PlayerData::SetCountСrystals(57);
    EXPECT_EQ(label->text(), "57");

    counter->Hide();
    // A repeated Hide must do no harm, and the object has to end up inactive, not merely
    // transparent.
    counter->Hide();
    StepSeconds(0.3);
    EXPECT_FALSE(object->activeSelf());
    counter->Show();
    StepSeconds(0.1);
    const float halfway = group->alpha();
    // This second Show lands in the middle of the fade. Only 0.15 s remain before alpha has to be
    // exactly 1, so it must not set the fade back.
    counter->Show();
    StepSeconds(0.15);
    EXPECT_GT(halfway, 0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(CountersTest, ADestroyedCrystalCounterIsNoLongerCalled) {
    GameObject* object = ui_test::MakeElement(_canvas->GetTransform(), Vec2(0), Vec2(300, 100), "Crystals");
    ui_test::MakeText(object->transform(), "Count");
    object->AddComponent<CountCrystalsIndicator>();
    GameObject::Destroy(object);
    // The frame lets the destruction take effect before the balance changes.
    StepFrames(1);
    PlayerData::SetCountСrystals(99);
    // Counts the listeners of every owner, so the test also relies on nothing else in the fixture
    // listening to this event.
    EXPECT_EQ(PlayerData::CountСrystalsChanged.Count(), 0u);
}

namespace {

class BoxProgressWidgetTest : public CountersTest {
protected:
    void Start(int countLevelsToOpen, int progress) {
        RewardConfig coke;
        coke.Key = ChunkType::Coke;
        RewardsConfig config;
        config._allRewards = {coke};
        config._boxRewardses = {{ChunkType::Coke, countLevelsToOpen}};
        // The one-reward catalogue goes in first, so that Init and the progress set after it work
        // against it.
        RewardsConfig::SetInstance(std::move(config));
        RewardManager::Init();
        BoxRewardController::SetCurrentProgress(progress);

        GameObject* root = ui_test::MakeElement(_canvas->GetTransform(), Vec2(0), Vec2(800, 200), "Box");
        _widget = root->AddComponent<BoxProgressWidget>();
        // The widget is added to an active object and its references are filled afterwards, so all
        // of them have to be set before the first step or widget call.
        _widget->canvasGroup = root->AddComponent<CanvasGroup>();
        GameObject* bar = ui_test::MakeElement(root->transform(), Vec2(0), Vec2(700, 80), "Bar");
        _widget->imageRoot = &bar->transform();
        _widget->fillImage = ui_test::MakeImage(bar->transform(), Vec2(0), Vec2(700, 80), "Fill");
        _widget->percentText = ui_test::MakeText(bar->transform(), "Percent");
    }
    // The numerators the text shows while the bar runs, sampled each frame.
    std::vector<int> RunAndRead(bool* completed) {
        std::vector<int> numerators;
        // The callback writes through the caller's pointer during the frames below, so the flag
        // must outlive the run.
        _widget->ShowAnimations(
            BoxRewardController::CurrentProgress(), BoxRewardController::GetNextProgress(),
            BoxRewardController::GetCountGemsToNextReward(), [completed] { *completed = true; });
        // Long enough for the whole run, since callers treat the last numerator as the final one.
        for (int frame = 0; frame < 120; ++frame) {
            StepFrames(1);
            const std::string text = _widget->percentText->text();
            // For "10/40" the slash is at index 2, so "10" is parsed. Text that does not start
            // with a number would make stoi throw.
            const int numerator = std::stoi(text.substr(0, text.find('/')));
            if (numerators.empty() || numerators.back() != numerator)
                numerators.push_back(numerator);
        }
        return numerators;
    }
    BoxProgressWidget* _widget = nullptr;
};

} // namespace

TEST_F(BoxProgressWidgetTest, AFortyLevelBoxShowsZeroOfFortyHiddenThenRunsToTen) {
    Start(40, 0);
    // Sets the figures while the widget stays hidden, with alpha and scale at 0; ShowAnimations is
    // what brings it into view.
    _widget->SetupBaseValue(BoxRewardController::CurrentProgress(),
                            BoxRewardController::GetCountGemsToNextReward());
    EXPECT_EQ(_widget->percentText->text(), "0/40");
    EXPECT_FLOAT_EQ(_widget->fillImage->fillAmount(), 0);
    EXPECT_FLOAT_EQ(_widget->canvasGroup->alpha(), 0);
    EXPECT_FLOAT_EQ(_widget->imageRoot->localScale().x, 0);
    bool completed = false;
    const std::vector<int> numerators = RunAndRead(&completed);
    EXPECT_TRUE(completed);
    EXPECT_EQ(numerators.front(), 0);
    EXPECT_EQ(numerators.back(), 10);
    EXPECT_EQ(_widget->percentText->text(), "10/40");
    // The run goes from 0 to 10 of 40, and 10 / 40 = 0.25.
    EXPECT_NEAR(_widget->fillImage->fillAmount(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(_widget->canvasGroup->alpha(), 1);
    // The widget only shows the figures it is given; the win stores the progress.
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 0);
}

TEST_F(BoxProgressWidgetTest, AtTargetTwentyAndProgressTwentyTheTextRunsPastTheTargetWhileTheBarStaysFull) {
    Start(40, 20);
    _widget->SetupBaseValue(BoxRewardController::CurrentProgress(),
                            BoxRewardController::GetCountGemsToNextReward());
    EXPECT_EQ(_widget->percentText->text(), "20/20");
    EXPECT_FLOAT_EQ(_widget->fillImage->fillAmount(), 1);
    bool completed = false;
    const std::vector<int> numerators = RunAndRead(&completed);
    EXPECT_EQ(numerators.back(), 30);
    // The text is not capped but the bar is: 30 / 20 would be 1.5, and the fill stops at 1.
    EXPECT_EQ(_widget->percentText->text(), "30/20");
    EXPECT_FLOAT_EQ(_widget->fillImage->fillAmount(), 1);
    EXPECT_TRUE(BoxRewardController::IsRewardReady());
}

TEST_F(BoxProgressWidgetTest, ATargetAlreadyPassedShowsAFullBarRatherThanDividingByZero) {
    EXPECT_FLOAT_EQ(BoxProgressWidget::FillFor(30, 0), 1);
    // Plain division would give -3 here, an empty bar, so any target of zero or less counts as
    // full.
    EXPECT_FLOAT_EQ(BoxProgressWidget::FillFor(30, -10), 1);
    EXPECT_FLOAT_EQ(BoxProgressWidget::FillFor(10, 40), 0.25f);
    // The running value is cut down, not rounded, so 12.9 shows as 12 and a number appears only
    // once it is reached.
    EXPECT_EQ(BoxProgressWidget::PercentText(12.9f, 30), "12/30");
}
