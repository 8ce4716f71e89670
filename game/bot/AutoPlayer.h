#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/bot/BotChestRoom.h"
#include "game/bot/BotDriver.h"
#include "game/bot/BotFinger.h"
#include "game/bot/BotGarage.h"
#include "game/bot/BotMoments.h"
#include "game/bot/BotReport.h"
#include "game/bot/BotSights.h"
#include "game/bot/PageControls.h"
#include "game/bot/TrackReader.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace game {

// What the bot is asked to do.
struct AutoPlayerSettings {
    // Levels to win before the bot stops the game.
    int levels = 1;
    // JSON lines of the attempts and the summary; empty for none.
    std::string reportPath;
    // Seed of the bot's own judgement (its misjudgements), apart from the game's random draws.
    std::uint64_t seed = 1;
    // Attempts at one level before the bot gives up (the game has no way past a level but winning it).
    int maxAttempts = 6;
    // Where the screenshots of the run's moments go ("<prefix>-death.png", ...); empty for none.
    std::string momentsPrefix;
};

// The autoplay bot: plays the game as a player would, only through the real
// input path. It taps the page controls at their places on the screen (the
// start control, next level, claim, continue after a loss, the revive offer,
// the bonus level's claims, the close control of an advert) and steers the
// wheel with swipes of one finger, judging the road with a BotDriver. It
// picks up the crystals on its way, takes every other revive offer and
// declines the rest, claims a bonus level five-fold when the video plays,
// buys the first wheel look of the garage it can pay for whenever it can,
// prints a line per attempt, claims full boxes,
// and once it has won the levels asked for and moved on past the last one, it
// writes its summary and ends the frame loop. On the way it can save
// screenshots of the moments that show the game (BotMoments).
//
// One lives on the persistent "#AutoPlayer" object from Launch to the end of
// the run.
class AutoPlayer : public engine::Component {
public:
    explicit AutoPlayer(AutoPlayerSettings settings);
    ~AutoPlayer() override;

    // Creates the bot's persistent object; the bot starts with the next frame.
    static AutoPlayer* Launch(const AutoPlayerSettings& settings);
    // 0 once the levels asked for were won; 1 when the bot gave up.
    static int ExitCode();

    const BotReport& Report() const { return _report; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Step {
        WaitForStart,
        Playing,
        Dead,
        Reviving,
        Finished,
        BonusFinished,
        Claimed,
        Lost,
        ChestRoom,
        Shop,
        Garage,
        Done
    };

    void WaitForStart(float now);
    void Play(float now);
    void OnFinishPage(float now);
    void OnBonusFinishPage(float now);
    // After a death: the revive offer (taken or declined) or the lose page.
    void OnDeath(float now);
    // A revive was asked for: play goes on once the wheel lives again.
    void WhileReviving(float now);
    void OnRewardPage(float now);
    void OnLosePage(float now);
    void InChestRoom(float now);
    void InShop(float now);
    void InGarage(float now);
    // Taps the control named by `call` once it has been tappable for
    // `pause` seconds (at least a player's reaction time) and the last tap
    // is long enough ago; true when it tapped.
    bool TapControl(std::string_view call, float now, float pause = 0);
    // Taps the close control of an advert or prompt of the kit; true while one is up.
    bool HandleOverlay(float now);
    void Tap(const engine::Vec2& point, float now);
    // Records the attempt as ended at game time `at`.
    void EndAttempt(AttemptResult result, float at);
    void ChangeStep(Step step, float now);
    // Ends the run: summary, exit code and the end of the frame loop.
    void Stop(int exitCode);

    AutoPlayerSettings _settings;
    BotReport _report;
    BotDriver _driver;
    BotFinger _finger;
    TrackReader _track;
    PageControls _controls;
    BotMoments _moments;
    BotSights _sights;
    int _crushesSeen = 0;
    Step _step = Step::WaitForStart;
    float _stepSince = 0;
    float _lastTap = -1000;
    // The control last seen tappable and since when.
    std::string_view _seenControl;
    float _seenSince = 0;
    int _level = 1;
    int _attempt = 0;
    float _attemptStart = 0;
    // When the bot came up, on the game clock and on the wall clock, for the real-time factor.
    float _gameStart = 0;
    std::chrono::steady_clock::time_point _wallStart;
    int _crushed = 0;
    int _crushables = 0;
    int _crystals = 0;
    // Game seconds of play before the death being dealt with.
    float _deathAt = 0;
    bool _revived = false;
    bool _reviveDeclined = false;
    // Revive offers seen in the run; every other one is taken.
    int _reviveOffers = 0;
    bool _takeRevive = false;
    bool _offerDecided = false;
    bool _bonusX5 = false;
    float _bonusX5At = 0;
    // The balance when the finish line was crossed, and when the bot took over (-1: not yet seen).
    int _crystalsAtFinish = 0;
    int _crystalsAtStart = -1;
    bool _finishReached = false;
    BotChestRoom _chestRoom;
    bool _shopVisited = false;
    int _shopTaps = 0;
    BotGarage _garage;
    // The last look a garage visit went for: one it left without is not tried again.
    int _lookTried = -1;
    int _keysHeld = 0;
    engine::ScopedConnection _onKeys;
    engine::ScopedConnection _onFinished;
    engine::ScopedConnection _onCrushed;
    engine::ScopedConnection _onPicked;
};

} // namespace game
