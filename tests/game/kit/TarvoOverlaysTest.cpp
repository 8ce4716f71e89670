// The kit's overlays and banner as the player meets them: drawn above every
// page, taking all input while shown, closed through their real controls.
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/TarvoBanner.h"
#include "game/kit/TarvoButton.h"
#include "game/kit/TarvoInterstitial.h"
#include "game/kit/TarvoRatePrompt.h"
#include "game/kit/TarvoRewarded.h"
#include "tests/game/kit/TarvoKitFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

using engine::Vec2;
using game::Tarvo;
using game::TarvoOverlayKind;

namespace {
constexpr std::string_view PLACE = "ad_interstitial_level_completed";
constexpr std::string_view REWARDED = "ad_rewarded_claim_bonus_crystals";
// The middle of the 540 by 960 screen that the fixture sets.
const Vec2 SCREEN_CENTRE(270, 480);

// Counts the clicks a page control of the game receives.
class ClickCounter : public engine::Component, public engine::IPointerClickHandler {
public:
    explicit ClickCounter(int* clicks) : _clicks(clicks) {}
    void OnPointerClick(engine::PointerEventData&) override { ++*_clicks; }

private:
    // Not owned. It points at a counter in the test body, which must still exist whenever a click
    // can arrive.
    int* _clicks;
};

// A page of the game drawn high in the page order, with a full-screen control.
engine::GameObject* MakePageControl(int* clicks) {
    // The high order makes the page a hard case: overlays and the banner must still come out above
    // it.
    engine::GameObject* page = game::TarvoUi::MakeCanvas("Page", 30000);
    engine::RectTransform* control = game::TarvoUi::Fill(page->transform(), "Control");
    // Only a graphic that is a raycast target can be hit by the pointer, so without this flag the
    // counter would never see a click.
    game::TarvoUi::MakeImage(*control, {1, 1, 1, 1})->raycastTarget = true;
    control->GetGameObject().AddComponent<ClickCounter>(clicks);
    return page;
}

class TarvoOverlays : public kit_tests::KitTest {};
} // namespace

TEST_F(TarvoOverlays, AnInterstitialCountsDownThenOffersItsCloseControl) {
    StartReady();
    int closed = 0;
    ASSERT_TRUE(Tarvo::showInterstitial(PLACE, [&] { ++closed; }));
    auto* overlay = dynamic_cast<game::TarvoInterstitial*>(Tarvo::CurrentOverlay());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->place(), PLACE);
    EXPECT_EQ(overlay->closeControl(), nullptr) << "no way out during the countdown";
    StepSeconds(0.5);
    // Half of the one second countdown is left; the tolerance allows for time advancing in whole
    // frames.
    EXPECT_NEAR(overlay->remainingSeconds(), 0.5f, 0.05f);
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(Tarvo::CurrentOverlay(), overlay) << "a tap on the ad itself does not close it";
    // With the two frames of the tap this comes to about 1.03 seconds, so the countdown is over
    // but the close control has only just started to appear.
    StepSeconds(0.5);
    EXPECT_EQ(overlay->closeControl(), nullptr) << "the close control is still coming in";
    // The small extra time carries the wait safely past the last frame of the control's
    // appearance.
    StepSeconds(game::TarvoButton::APPEAR_SECONDS + 0.05f);
    ASSERT_NE(overlay->closeControl(), nullptr);

    Tap(*overlay->closeControl());
    EXPECT_EQ(Tarvo::CurrentOverlay(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(engine::World::FindObjectsOfType<game::TarvoInterstitial>(true).empty())
        << "its object is gone";
}

TEST_F(TarvoOverlays, AnOverlayTakesEveryTapWhileItIsShown) {
    StartReady();
    int pageClicks = 0;
    MakePageControl(&pageClicks);
    Tap(SCREEN_CENTRE);
    ASSERT_EQ(pageClicks, 1) << "the page's control works on its own";

    // The ad opens over the page, and the taps that follow aim at the centre and near two opposite
    // corners to show that no part of the screen lets input through.
    Tarvo::showInterstitial(PLACE, nullptr);
    for (const Vec2 at : {SCREEN_CENTRE, Vec2(20, 20), Vec2(520, 940)})
        Tap(at);
    // Slightly more than the one second countdown plus the time the close control takes to appear.
    StepSeconds(1.05 + game::TarvoButton::APPEAR_SECONDS);
    // The point is saved before the tap because the control goes away with the overlay, and the
    // second tap must land on the same spot to reach the page.
    const Vec2 close = game::TarvoUi::ScreenCentre(*Tarvo::CurrentOverlay()->closeControl());
    Tap(close);
    EXPECT_EQ(pageClicks, 1) << "nothing reached the page, not even the tap that closed the ad";
    Tap(close);
    EXPECT_EQ(pageClicks, 2) << "the page has its input back";
}

TEST_F(TarvoOverlays, ARewardedVideoClosedEarlyEarnsNothing) {
    StartReady();
    // A list rather than a flag: comparing it with a list of one element also proves that the
    // callback ran exactly once.
    std::vector<bool> results;
    Tarvo::showRewarded(REWARDED, [&](bool earned) { results.push_back(earned); });
    auto* video = dynamic_cast<game::TarvoRewarded*>(Tarvo::CurrentOverlay());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->closeControl(), nullptr) << "the close control is still coming in";
    StepSeconds(game::TarvoButton::APPEAR_SECONDS + 0.05f);
    ASSERT_NE(video->closeControl(), nullptr) << "a rewarded video can be left at any time";
    // The total watched time must stay below the two seconds of the video. Together with the wait
    // above it is APPEAR_SECONDS + 1.25, so this holds only while APPEAR_SECONDS is below about
    // 0.75.
    StepSeconds(1.2);
    EXPECT_FALSE(video->isWatched());
    Tap(*video->closeControl());
    StepFrames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(TarvoOverlays, ARewardedVideoWatchedToTheEndEarnsOnClose) {
    StartReady();
    std::vector<bool> results;
    Tarvo::showRewarded(REWARDED, [&](bool earned) { results.push_back(earned); });
    auto* video = dynamic_cast<game::TarvoRewarded*>(Tarvo::CurrentOverlay());
    ASSERT_NE(video, nullptr);
    // Just past the two second video, which is also long enough for the close control to have
    // appeared.
    StepSeconds(2.1);
    EXPECT_TRUE(video->isWatched());
    EXPECT_TRUE(results.empty()) << "the reward is reported when the player closes the video";
    Tap(*video->closeControl());
    StepFrames(1);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(TarvoOverlays, AnOverlayDestroyedBeforeClosingStillAnswersFalse) {
    StartReady();
    std::vector<bool> results;
    Tarvo::showRewarded(REWARDED, [&](bool earned) { results.push_back(earned); });
    // The video is watched to its end on purpose: even then, destroying the overlay must answer
    // false, because the reward is tied to the player closing it.
    StepSeconds(2.1);
    engine::GameObject::Destroy(&Tarvo::CurrentOverlay()->GetGameObject());
    // Steps past the destruction, then checks for one answer only; the caller must be neither left
    // waiting nor called twice.
    StepFrames(2);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Tarvo::CurrentOverlay(), nullptr);
}

TEST_F(TarvoOverlays, TheRatePromptLightsTheStarsUpToTheTappedOneAndThanks) {
    StartReady();
    ASSERT_TRUE(Tarvo::showRateAppPopup());
    auto* prompt = dynamic_cast<game::TarvoRatePrompt*>(Tarvo::CurrentOverlay());
    ASSERT_NE(prompt, nullptr);
    for (int i = 0; i < game::TarvoRatePrompt::STARS; ++i)
        ASSERT_NE(prompt->star(i), nullptr) << i;
    // An index one past the last star gives null instead of reading outside the stars.
    EXPECT_EQ(prompt->star(game::TarvoRatePrompt::STARS), nullptr);
    // Gives the prompt's controls time to come in before they are tapped.
    StepSeconds(0.4);
    ASSERT_NE(prompt->closeControl(), nullptr);

    // Stars are indexed from 0, so star 3 is the fourth and gives a rating of 4. Stars 0 to 3 must
    // share the lit colour and star 4 must not.
    Tap(*prompt->star(3));
    EXPECT_EQ(prompt->rating(), 4);
    const engine::Color lit = prompt->star(0)->GetComponentInChildren<engine::Image>()->color;
    EXPECT_EQ(prompt->star(3)->GetComponentInChildren<engine::Image>()->color, lit);
    EXPECT_NE(prompt->star(4)->GetComponentInChildren<engine::Image>()->color, lit);
    EXPECT_EQ(Tarvo::CurrentOverlay(), prompt) << "it says thank you first";
    // Longer than the 0.5 seconds for which the fixture lets the thanks stay.
    StepSeconds(0.6);
    EXPECT_EQ(Tarvo::CurrentOverlay(), nullptr) << "then closes by itself";
}

// The kit knows no game: the prompt's title names whatever game started it.
TEST_F(TarvoOverlays, TheRatePromptAsksAboutTheGameThatStartedTheKit) {
    struct Case {
        std::string appName;
        std::string title;
    };
    for (const Case& c : {Case{"Roll & Crush", "Enjoying Roll & Crush?"}, Case{"", "Enjoying the game?"}}) {
        SCOPED_TRACE(c.appName);
        // Runs the fixture's set-up again for each case, so that the second name is given to a
        // freshly launched kit and not to one already started with the first.
        SetUp();
        game::TarvoConfig config;
        config.appName = c.appName;
        Tarvo::init(config);
        // The same wait as StartReady, which cannot be used here because it starts the kit with a
        // default configuration: 0.5 seconds to start plus 0.2 to load, with 0.1 to spare.
        StepSeconds(0.8);
        ASSERT_TRUE(Tarvo::showRateAppPopup());
        std::vector<std::string> texts;
        for (const engine::Text* text :
             Tarvo::CurrentOverlay()->GetGameObject().GetComponentsInChildren<engine::Text>())
            texts.push_back(text->text());
        // The title may be any of the prompt's labels, so the test does not depend on their order.
        EXPECT_THAT(texts, testing::Contains(c.title));
    }
}

TEST_F(TarvoOverlays, OverlaysDrawAboveEveryPageAndTheBanner) {
    StartReady();
    Tarvo::showBanner();
    int pageClicks = 0;
    MakePageControl(&pageClicks);
    Tarvo::showRewarded(REWARDED, nullptr);
    StepFrames(1);
    // Asks which graphic would take a tap at this point, 20 pixels above the bottom edge and so
    // inside the banner strip.
    engine::Graphic* top = engine::EventSystem::Raycast({270, 20});
    ASSERT_NE(top, nullptr);
    // The graphic hit may be any part of the video, so its parents are searched for the overlay
    // instead of checking the object itself.
    EXPECT_NE(top->GetGameObject().GetComponentInParent<game::TarvoRewarded>(), nullptr)
        << "the video covers the banner strip too";
}

TEST_F(TarvoOverlays, TheBannerIsAStripAlongTheBottomThatLeavesTheRestToTheGame) {
    StartReady();
    int pageClicks = 0;
    MakePageControl(&pageClicks);
    Tarvo::showBanner();
    StepFrames(1);
    auto* banner = engine::World::FindObjectOfType<game::TarvoBanner>();
    ASSERT_NE(banner, nullptr);
    const auto* strip =
        banner->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::RectTransform>();
    engine::Vec3 corners[4];
    // Corner 0 is the bottom left and corner 2 the top right, so these two are enough to fix the
    // whole strip.
    strip->GetWorldCorners(corners);
    // 540 × 960 pixels show the 1080 × 1920 canvas at half scale.
    EXPECT_NEAR(corners[0].x, 0, 0.5f);
    EXPECT_NEAR(corners[0].y, 0, 0.5f);
    EXPECT_NEAR(corners[2].x, 540, 0.5f);
    // HEIGHT is in canvas units, and half scale turns it into pixels.
    EXPECT_NEAR(corners[2].y, game::TarvoBanner::HEIGHT * 0.5f, 0.5f);

    Tap(Vec2(270, 30));
    EXPECT_EQ(pageClicks, 0) << "a tap on the banner belongs to the banner";
    Tap(Vec2(270, 200));
    EXPECT_EQ(pageClicks, 1) << "the rest of the screen is the game's";
}

// Every label of every overlay fits the width of its rectangle on the
// narrowest screen the game is laid out for, measured with the interface
// font at the size it is drawn at; the interstitial's subline ran past the
// card.
TEST_F(TarvoOverlays, EveryLabelOfEveryOverlayFitsItsRectangle) {
    engine::Screen::SetSize(540, 960);
    StartReady();
    // A failed ASSERT in here leaves only the lambda, not the test, so the overlay's name is
    // passed in to tell which one failed.
    const auto checkLabels = [](const char* overlay) {
        game::TarvoOverlay* shown = Tarvo::CurrentOverlay();
        ASSERT_NE(shown, nullptr) << overlay;
        for (engine::Text* label : shown->GetGameObject().GetComponentsInChildren<engine::Text>(true)) {
            // An empty label draws nothing, so its width says nothing about the layout.
            if (label->text().empty())
                continue;
            // Half a unit of tolerance keeps rounding in the text measurement from failing a label
            // that fits exactly.
            EXPECT_LE(label->preferredWidth(), label->rectTransform()->rect().width + 0.5f)
                << overlay << ": \"" << label->text() << "\"";
        }
    };
    ASSERT_TRUE(Tarvo::showInterstitial(PLACE, nullptr));
    checkLabels("interstitial");
    // Passes the one second countdown; CloseOverlay then waits for the control itself, for up to
    // 30 frames.
    StepSeconds(1.1);
    CloseOverlay();
    Tarvo::showRewarded(REWARDED, nullptr);
    checkLabels("rewarded video");
    // The video is over after this, so its labels are measured a second time in the state the
    // player sees at the end.
    StepSeconds(2.1);
    checkLabels("rewarded video, earned");
    CloseOverlay();
    ASSERT_TRUE(Tarvo::showRateAppPopup());
    checkLabels("rate prompt");
}
