#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/scene/Object.h"

namespace game {

struct StartFinishChunks;
class Wheel;

// Turns the wheel's position along the track into the progress of the
// current attempt, 0 at the wheel's spawn point and 1 at the finish chunk's
// root, and announces it on every fixed physics step while play runs. A
// static holder started once by the start-up sequence; it learns the ends of
// each level when the level is laid.
class PlayerProgressManager {
public:
    // Progress of the current attempt, 0 to 1, once per fixed step during play.
    static inline engine::Event<float> ChangeProgress;

    // Subscribes to the fixed-step tick and to the level-laid event.
    static void Init();
    // Takes the ends of the level just laid and its wheel.
    static void LevelSpawned(const StartFinishChunks& chunks);
    // The fixed-step handler: computes the progress while play runs.
    static void MonoFixedUpdate(float time);
    // Publishes the wheel's progress, clamped to [0, 1].
    static void CalculateProgress();
    // The progress of a point at world x between the level's ends, clamped to [0, 1].
    static float ProgressAt(float x);

    // The level's ends along world x (the track runs along x).
    static float StartZ() { return _startZ; }
    static float FinishZ() { return _finishZ; }

private:
    static inline float _startZ = 0;
    static inline float _finishZ = 0;
    static inline engine::Ref<Wheel> _wheel;
    static inline engine::ScopedConnection _fixedUpdate;
    static inline engine::ScopedConnection _levelSpawned;
    static inline engine::ResetHook _reset{[] {
        _startZ = 0;
        _finishZ = 0;
        _wheel = {};
        _fixedUpdate.Disconnect();
        _levelSpawned.Disconnect();
        ChangeProgress.Clear();
    }};
};

} // namespace game
