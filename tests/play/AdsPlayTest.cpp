// A headless play-through with the kit in its simulated mode: the game booted
// as the binary boots it (start-up scene, game scene, kit), the bot winning
// two levels through real input. The player has every box reward already, so
// both levels are left through the finish page's next-level control: the
// first asks for the rating prompt, the second shows the interstitial, which
// the bot closes by tapping its close control where it is drawn, and only
// then does level 3 begin.
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameController.h"
#include "game/app/IntroController.h"
#include "game/boot/GameBoot.h"
#include "game/bot/AutoPlayer.h"
#include "game/common/ChunkType.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoOverlay.h"
#include "game/progress/PlayerData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace game;

namespace {
constexpr double FRAME = 1.0 / 60.0;
// Far more than two levels take; the bot ends the run itself.
constexpr int MAX_FRAMES = 60 * 600;

// What the play-through saw of one overlay of the kit.
struct Sighting {
    TarvoOverlayKind kind = TarvoOverlayKind::Interstitial;
    std::string place;
    int levelWhenShown = 0;
    int levelWhenClosed = 0;
    // The close control's screen rectangle (min x, min y, max x, max y), once offered.
    std::optional<engine::Vec4> closeRect;
    bool closedByTapOnControl = false;
};

// True when a pointer was lifted inside `rect` in this frame.
bool LiftedInside(const engine::Vec4& rect) {
    auto inside = [&](const engine::Vec2& p) {
        return p.x >= rect.x && p.y >= rect.y && p.x <= rect.z && p.y <= rect.w;
    };
    if (engine::Input::GetMouseButtonUp(0) && inside(engine::Vec2(engine::Input::mousePosition())))
        return true;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Ended && inside(touch.position))
            return true;
    return false;
}

class AdsPlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::DataFolder::SetPath(_data.String());
    }

    // Follows the kit's overlay after a frame: when one appears, what it
    // offers, and how it went away.
    void Observe() {
        TarvoOverlay* overlay = Tarvo::CurrentOverlay();
        if (_watching && (!overlay || _open.Get() != overlay)) {
            Sighting& seen = _sightings.back();
            seen.levelWhenClosed = PlayerData::CurrentLevel();
            seen.closedByTapOnControl = seen.closeRect && LiftedInside(*seen.closeRect);
            _open = {};
            _watching = false;
        }
        if (!overlay)
            return;
        if (!_watching) {
            _watching = true;
            _open = overlay;
            _sightings.push_back(
                {overlay->kind(), overlay->place(), PlayerData::CurrentLevel(), 0, {}, false});
        }
        if (engine::RectTransform* close = overlay->closeControl()) {
            engine::Vec3 c[4];
            close->GetWorldCorners(c);
            _sightings.back().closeRect = engine::Vec4(c[0].x, c[0].y, c[2].x, c[2].y);
        }
    }

    testing_support::TempFolder _data;
    // The overlay being followed (it may already be freed when it closes).
    bool _watching = false;
    engine::Ref<TarvoOverlay> _open;
    std::vector<Sighting> _sightings;
};
} // namespace

TEST_F(AdsPlayTest, TwoLevelsWonTheInterstitialAfterTheSecondClosedThroughItsControl) {
    // A returning player who has unlocked every reward: no box is left to fill.
    for (const auto& entry : engine::EnumTable<ChunkType>::entries)
        if (static_cast<int>(entry.value) < static_cast<int>(ChunkType::TrafficLights))
            engine::PlayerStorage::SetInt(std::string(entry.name), 1);
    Tarvo::SetMode(TarvoMode::Simulated);
    ASSERT_TRUE(GameBoot::Start());
    // The first level is laid while the start-up cover still hides the game.
    auto* intro = engine::World::FindObjectOfType<IntroController>();
    ASSERT_NE(intro, nullptr);
    engine::Ref<engine::Image> cover(intro->m_FadeImg);
    float coverWhenLaid = -1;
    engine::ScopedConnection laid = engine::Connect(GameController::OnGenerateLevel, [&] {
        if (coverWhenLaid < 0)
            coverWhenLaid = cover ? cover->color.a : 0;
    });
    AutoPlayerSettings bot;
    bot.levels = 2;
    bot.seed = 7;
    AutoPlayer::Launch(bot);

    int frames = 0;
    while (!engine::Application::isQuitting() && frames < MAX_FRAMES) {
        engine::World::Step(FRAME);
        Observe();
        ++frames;
    }
    ASSERT_TRUE(engine::Application::isQuitting()) << "the bot did not finish in " << frames << " frames";
    EXPECT_GT(coverWhenLaid, 0.0f) << "the first level was built behind the cover";
    EXPECT_EQ(AutoPlayer::ExitCode(), 0);
    EXPECT_EQ(PlayerData::CurrentLevel(), 3);

    std::vector<Sighting> interstitials;
    std::vector<Sighting> prompts;
    for (const Sighting& seen : _sightings)
        (seen.kind == TarvoOverlayKind::Interstitial ? interstitials : prompts).push_back(seen);
    ASSERT_EQ(interstitials.size(), 1u) << "one interstitial: after level 2, none after level 1";
    const Sighting& ad = interstitials[0];
    EXPECT_EQ(ad.place, "ad_interstitial_level_completed");
    // The second level's win is stored before its finish page: the level number has moved on.
    EXPECT_EQ(ad.levelWhenShown, 3) << "shown on leaving the second level";
    EXPECT_EQ(ad.levelWhenClosed, 3) << "the next level starts as it closes";
    ASSERT_TRUE(ad.closeRect.has_value()) << "its close control was offered";
    EXPECT_TRUE(ad.closedByTapOnControl) << "closed by a pointer lifted on its close control";

    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].kind, TarvoOverlayKind::RatePrompt);
    EXPECT_EQ(prompts[0].levelWhenShown, 2) << "asked for on leaving level 1, as level 2 begins behind it";
    EXPECT_TRUE(prompts[0].closedByTapOnControl);
    EXPECT_TRUE(Tarvo::isBannerShown());
    EXPECT_EQ(Tarvo::CountRequests("showInterstitial"), 1);
}
