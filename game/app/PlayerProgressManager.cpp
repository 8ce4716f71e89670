#include "game/app/PlayerProgressManager.h"

#include "engine/core/Math.h"
#include "game/app/GameController.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/StartFinishChunks.h"
#include "game/level/WayBuilder.h"
#include "game/wheel/Wheel.h"

namespace game {
namespace {

// The wheel's place along the track: its body, which the camera follows too.
float FollowX(const Wheel& wheel) {
    const engine::Transform* follow = wheel.GetFollowCamera();
    return follow ? follow->position().x : wheel.GetTransform().position().x;
}

} // namespace

void PlayerProgressManager::Init() {
    // Start-up runs once per game scene; a second run replaces the handlers, never doubles them.
    _fixedUpdate =
        engine::Connect(ApplicationObserver::MonoFixedUpdate, &PlayerProgressManager::MonoFixedUpdate);
    _levelSpawned = engine::Connect(WayBuilder::LevelSpawned, &PlayerProgressManager::LevelSpawned);
}

void PlayerProgressManager::LevelSpawned(const StartFinishChunks& chunks) {
    if (chunks.Start)
        _startZ = chunks.Start->position().x;
    if (chunks.Finish)
        _finishZ = chunks.Finish->position().x;
    _wheel = chunks.Wheel;
}

void PlayerProgressManager::MonoFixedUpdate(float) {
    if (GameController::IsGameStarted())
        CalculateProgress();
}

float PlayerProgressManager::ProgressAt(float x) {
    const float span = _finishZ - _startZ;
    // A level whose finish sits on its start has no way to go: it is done once reached.
    if (span == 0)
        return x >= _finishZ ? 1.0f : 0.0f;
    return engine::math::Clamp01(1 - (_finishZ - x) / span);
}

void PlayerProgressManager::CalculateProgress() {
    Wheel* wheel = _wheel.Get();
    if (!wheel)
        return;
    ChangeProgress.Raise(ProgressAt(FollowX(*wheel)));
}

} // namespace game
