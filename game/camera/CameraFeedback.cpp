/*
 * Listens to static game events and answers each with one move of `_shaker`: a crush calls Step, a
 * finish calls GameFinished and a stop with a dead wheel calls PlayerDeadShake. Every path checks
 * the shaker for null, recentres it and only then starts the move. Two pieces of state thin out
 * repeats: the time of the last punch and a flag that GameStarted clears.
 */
#include "game/camera/CameraFeedback.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "game/app/GameController.h"
#include "game/camera/CameraShaker.h"
#include "game/level/WayBuilder.h"
#include "game/objects/crush/Crush.h"
#include "game/wheel/Wheel.h"

namespace game {

void CameraFeedback::Describe(engine::TypeBuilder<CameraFeedback>& type) {
    type.Field("_shaker", &CameraFeedback::_shaker).Field("_crushInterval", &CameraFeedback::_crushInterval);
}

void CameraFeedback::Awake() {
    _crushed = engine::Connect(Crush::AnyCrushed, [this](Crush&) { OnCrushed(); });
    _started = engine::Connect(GameController::GameStarted, [this] { _deathShaken = false; });
    _stopped = engine::Connect(GameController::GameStopped, [this] { OnStopped(); });
    _finished = engine::Connect(GameController::OnGameFinished, [this] {
        if (_shaker) {
            Recentre();
            _shaker->GameFinished();
        }
    });
}

void CameraFeedback::OnDestroy() {
    _crushed.Disconnect();
    _started.Disconnect();
    _stopped.Disconnect();
    _finished.Disconnect();
}

void CameraFeedback::Recentre() {
    _shaker->GetTransform().SetLocalPosition(engine::Vec3(0, 0, 0));
}

void CameraFeedback::OnCrushed() {
    const float now = engine::Time::time();
    // Rejected crushes leave `_lastPunch` alone. At an interval of 0.12, after a punch at 1.00 a
    // crush at 1.05 is dropped and one at 1.13 punches.
    if (!_shaker || !GameController::IsGameStarted() || now - _lastPunch < _crushInterval)
        return;
    _lastPunch = now;
    Recentre();
    _shaker->Step();
}

void CameraFeedback::OnStopped() {
    const WayBuilder* way = engine::World::FindObjectOfType<WayBuilder>();
    const Wheel* wheel = way ? way->GetWheel() : nullptr;
    // A loss stops play twice; the wheel shakes the camera once.
    if (!_shaker || !wheel || !wheel->IsDead() || _deathShaken)
        return;
    _deathShaken = true;
    Recentre();
    _shaker->PlayerDeadShake();
}

} // namespace game
