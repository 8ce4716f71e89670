// Fast taps on a control that leads on to another page, as an impatient
// player makes them: ten taps at ten a second where the finger already is,
// on the advert's close, TRY AGAIN, the finish page's NEXT and CLAIM and the
// reward page's CONTINUE, through the real input path on the real pages. No
// tap acts on the page that follows before that page has been seen: play
// starts only once the title is fully in and the camera has come to rest on
// the level, and the reward page stays up for its whole intro.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/kit/TarvoUi.h"
#include "tests/play/ScreensPlay.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

enum class Control { AdvertClose, TryAgain, Next, Claim, Continue };

struct BurstCase {
    const char* name;
    Control control;
};

// What the game was doing when play started.
struct Start {
    float logoAlpha;
    float logoScale;
    float cameraSpeed;
};

constexpr int TAPS = 10;
constexpr int FRAMES_BETWEEN_TAPS = 6;
// The camera counts as at rest below this speed (units per second).
constexpr float CAMERA_AT_REST = 1.0f;
// The reward page's intro (0.5 s) and its next control coming in (0.3 s).
constexpr int REWARD_PAGE_FRAMES = 48;

class FastTapsPlayTest : public play_tests::ScreensPlayTest, public testing::WithParamInterface<BurstCase> {
protected:
    // The centre of a control where the interface draws it.
    Vec2 CentreOf(const std::string& path) {
        UiSystem::Refresh();
        Vec3 corners[4];
        Find(path)->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    }
    void WaitUntilTappable(const std::string& control) {
        ASSERT_TRUE(WaitFor(
            [&] {
                GameObject* object = Find(control);
                return object->activeInHierarchy() && object->GetComponent<ButtonScript>()->IsEnabled();
            },
            10))
            << control;
    }
    // Plays level 1 to the finish page and waits for its control to come in.
    void ToTheFinishPage(const std::string& control) {
        StepSeconds(0.6);
        StartLevel();
        Play(false);
        ASSERT_TRUE(WaitFor([&] { return Shown("FinishPage"); }, 1));
        WaitUntilTappable(control);
    }
    // One frame, with the camera's speed over it kept for the start watcher.
    void Frame() {
        const Vec3 before = Camera::main()->GetTransform().position();
        StepFrames(1);
        _cameraSpeed = glm::length(Camera::main()->GetTransform().position() - before) / Time::deltaTime();
        if (_rewardShownFrame < 0 && Shown("RewardPage")) {
            _rewardShownFrame = Time::frameCount();
            _rewardName = Find("RewardPage/Content/ItemName")->GetComponent<Text>()->text();
        }
    }
    // Taps a point of the screen again and again, then lets 3 s pass.
    void Burst(const Vec2& at) {
        for (int tap = 0; tap < TAPS; ++tap) {
            ScriptedInput::Press(at);
            Frame();
            ScriptedInput::Release();
            for (int frame = 1; frame < FRAMES_BETWEEN_TAPS; ++frame)
                Frame();
        }
        for (int frame = 0; frame < 180; ++frame)
            Frame();
    }

    float _cameraSpeed = 0;
    std::int64_t _rewardShownFrame = -1;
    std::string _rewardName;
};

TEST_P(FastTapsPlayTest, NoTapActsOnThePageThatFollowsBeforeItHasBeenSeen) {
    const BurstCase& c = GetParam();
    switch (c.control) {
    case Control::AdvertClose:
        // From level 2 on, the finish page's NEXT shows an interstitial first.
        Tarvo::SetMode(TarvoMode::Simulated);
        Tarvo::init(TarvoConfig());
        PlayerStorage::SetInt("levelIndex", 2);
        break;
    case Control::TryAgain:
        Tarvo::SetMode(TarvoMode::None);
        break;
    case Control::Claim:
    case Control::Continue:
        // The box is full once level 1 is won.
        PlayerStorage::SetInt("BoxRewardProgress", 20);
        break;
    case Control::Next:
        break;
    }
    StartScene([&] {
        if (c.control == Control::TryAgain) {
            Generator()->_isDebug = true;
            Generator()->_debug = {ChunkType::TrafficLights, ChunkType::Soap};
        }
    });

    std::vector<Start> starts;
    ScopedConnection started = Connect(GameController::GameStarted, [&] {
        auto* logo = Find("GamePage/Logo")->GetComponent<CanvasGroup>();
        starts.push_back({logo->alpha(), logo->GetTransform().localScale().x, _cameraSpeed});
    });
    std::int64_t advancedFromRewardPage = -1;
    ScopedConnection generated = Connect(GameController::OnGenerateLevel, [&] {
        if (Shown("RewardPage") && advancedFromRewardPage < 0)
            advancedFromRewardPage = Time::frameCount();
    });

    Vec2 finger;
    switch (c.control) {
    case Control::AdvertClose:
        ToTheFinishPage("FinishPage/Content/NextLevelButton");
        TapOn("FinishPage/Content/NextLevelButton/Visual");
        ASSERT_TRUE(
            WaitFor([] { return Tarvo::CurrentOverlay() && Tarvo::CurrentOverlay()->closeControl(); }, 10));
        finger = TarvoUi::ScreenCentre(*Tarvo::CurrentOverlay()->closeControl());
        break;
    case Control::TryAgain:
        StepSeconds(0.6);
        StartLevel();
        RushIntoTheRedLight();
        ASSERT_TRUE(WaitFor([&] { return Shown("LoosePage"); }, 1));
        WaitUntilTappable("LoosePage/Content/Continue/TryAgain");
        finger = CentreOf("LoosePage/Content/Continue/TryAgain/Visual");
        break;
    case Control::Next:
        ToTheFinishPage("FinishPage/Content/NextLevelButton");
        finger = CentreOf("FinishPage/Content/NextLevelButton/Visual");
        break;
    case Control::Claim:
        ToTheFinishPage("FinishPage/Content/ClaimButton");
        finger = CentreOf("FinishPage/Content/ClaimButton/Visual");
        break;
    case Control::Continue:
        ToTheFinishPage("FinishPage/Content/ClaimButton");
        TapOn("FinishPage/Content/ClaimButton/Visual");
        ASSERT_TRUE(WaitFor([&] { return Shown("RewardPage"); }, 2));
        WaitUntilTappable("RewardPage/Content/NextButton");
        finger = CentreOf("RewardPage/Content/NextButton/Visual");
        break;
    }
    const int level = PlayerData::CurrentLevel();
    Burst(finger);

    if (c.control == Control::Claim) {
        ASSERT_GE(_rewardShownFrame, 0) << "the claim leads to the reward page";
        EXPECT_EQ(_rewardName, "PUZZLE CUBE") << "the page names the new item";
        if (advancedFromRewardPage >= 0) {
            EXPECT_GE(advancedFromRewardPage - _rewardShownFrame, REWARD_PAGE_FRAMES)
                << "the taps that claimed the box skipped the reward page";
        }
        return;
    }
    for (const Start& start : starts) {
        EXPECT_FLOAT_EQ(start.logoAlpha, 1) << "play started before the title was in";
        EXPECT_NEAR(start.logoScale, 1, 1e-3f) << "play started before the title was in";
        EXPECT_LT(start.cameraSpeed, CAMERA_AT_REST) << "play started during the camera's swoop";
    }
    EXPECT_TRUE(Shown("GamePage"));
    // A won level moved the number on when it was won, once; nothing after it moves it again.
    EXPECT_EQ(PlayerData::CurrentLevel(), level);
    if (c.control != Control::TryAgain) {
        EXPECT_EQ(PlayerData::CurrentLevel(), WonLevel::Last().level + 1);
    }
    // The page is not stuck: a tap now starts play, if none of the burst did.
    if (starts.empty())
        StartLevel();
}

INSTANTIATE_TEST_SUITE_P(EachControl, FastTapsPlayTest,
                         testing::Values(BurstCase{"advert_close", Control::AdvertClose},
                                         BurstCase{"try_again", Control::TryAgain},
                                         BurstCase{"next", Control::Next}, BurstCase{"claim", Control::Claim},
                                         BurstCase{"continue", Control::Continue}),
                         [](const testing::TestParamInfo<BurstCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
