/*
 * Subscribes to the game flow, the crushes and the end of the frame loop, and writes a log line
 * for each. The handlers share one static state: the start of play sets the crush count to zero
 * and notes the wheel's x, and later crushes and the quit line measure from that x. The state also
 * holds the connections, so they last until it is reset.
 */
#include "game/boot/SessionLog.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "game/app/GameController.h"
#include "game/level/WayBuilder.h"
#include "game/objects/crush/Crush.h"
#include "game/progress/PlayerData.h"
#include "game/wheel/Wheel.h"

#include <optional>

namespace game {
namespace {
struct SessionState {
    bool attached = false;
    bool lossLogged = false;
    int crushes = 0;
    std::optional<float> levelStartX;
    engine::ScopedConnection ready;
    engine::ScopedConnection started;
    engine::ScopedConnection stopped;
    engine::ScopedConnection won;
    engine::ScopedConnection crushed;
    engine::ScopedConnection quitting;
};

SessionState& S() {
    static SessionState state;
    return state;
}

// Assigning a fresh state drops the connections together with the `attached` flag, so a later
// Attach subscribes anew instead of returning early.
const engine::ResetHook RESET{[] { S() = SessionState{}; }};

// Looked up anew on each call rather than kept, so no pointer outlives its level. Null when there
// is no way, no wheel on it or no body yet, so callers can read the position without further
// checks.
const Wheel* CurrentWheel() {
    const WayBuilder* way = engine::World::FindObjectOfType<WayBuilder>();
    const Wheel* wheel = way ? way->GetWheel() : nullptr;
    return wheel && wheel->Body() ? wheel : nullptr;
}

std::optional<float> WheelX() {
    const Wheel* wheel = CurrentWheel();
    return wheel ? std::optional<float>(wheel->Body()->position().x) : std::nullopt;
}
} // namespace

void SessionLog::Attach() {
    SessionState& s = S();
    if (s.attached)
        return;
    s.attached = true;
    s.ready = engine::Connect(GameController::OnGenerateLevel, [] {
        S().lossLogged = false;
        // The wheel's body reaches its new place with the next physics step; play starts later.
        S().levelStartX.reset();
        engine::Log::InfoF("Game: level {} is ready", PlayerData::CurrentLevel());
    });
    s.started = engine::Connect(GameController::GameStarted, [] {
        S().lossLogged = false;
        S().crushes = 0;
        S().levelStartX = WheelX();
        engine::Log::InfoF("Game: level {} started", PlayerData::CurrentLevel());
    });
    // With play begun at x 2 and the wheel now at 14.5, the line says 12.50. Without a wheel or a
    // start position it says 0.00.
    s.crushed = engine::Connect(Crush::AnyCrushed, [](Crush& crush) {
        const std::optional<float> x = WheelX();
        const float rolled = x && S().levelStartX ? *x - *S().levelStartX : 0.0f;
        engine::Log::InfoF("Game: crushed {} on level {} ({} so far), {:.2f} from where play began",
                           crush.GetGameObject().name(), PlayerData::CurrentLevel(), ++S().crushes, rolled);
    });
    s.won = engine::Connect(GameController::OnGameFinished,
                            [] { engine::Log::InfoF("Game: level {} won", PlayerData::CurrentLevel()); });
    // A stop counts as a loss only when the wheel is dead, and only once until the next level is
    // ready or started.
    s.stopped = engine::Connect(GameController::GameStopped, [] {
        const Wheel* wheel = CurrentWheel();
        if (!wheel || !wheel->IsDead() || S().lossLogged)
            return;
        S().lossLogged = true;
        engine::Log::InfoF("Game: the wheel was lost on level {}", PlayerData::CurrentLevel());
    });
    s.quitting = engine::Connect(engine::Application::Quitting(), [] {
        const double seconds = engine::Time::realtimeSinceStartup();
        const auto frames = engine::Application::framesRun();
        // 3600 frames in 60 seconds give 60.0; the test keeps a run of zero seconds from dividing
        // by zero.
        engine::Log::InfoF("Game: {} frames in {:.1f} s ({:.1f} per second)", frames, seconds,
                           seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
        // Quitting before play has begun, or with no wheel left, gives the shorter line without
        // distances.
        const std::optional<float> x = WheelX();
        if (x && S().levelStartX)
            engine::Log::InfoF(
                "Game: quitting on level {}; the wheel is at x {:.2f}, {:.2f} from where play began",
                PlayerData::CurrentLevel(), *x, *x - *S().levelStartX);
        else
            engine::Log::InfoF("Game: quitting on level {}", PlayerData::CurrentLevel());
    });
}

} // namespace game
