#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/level/StartFinishChunks.h"

#include <cstdint>
#include <vector>

namespace game {

class BaseChunk;
class Wheel;

// Lays one run of a level: takes the start chunk, the middle chunks and the
// finish chunk from the object pool, places each at the exit marker of the
// one before, puts the wheel on the start chunk's spawn point and announces
// the new level. It also tears the run down (everything back to the pool)
// and restarts it in place. The chunks and the wheel belong to the pool; the
// builder borrows them from GenerateChunk until Release.
class WayBuilder : public engine::Component {
public:
    // Raised whenever the camera should follow a new target.
    static inline engine::Event<engine::Transform&> CameraFollow;
    // Raised once a new run has been laid and the wheel placed.
    static inline engine::Event<const StartFinishChunks&> LevelSpawned;

    // The start and finish chunks of the current run, and every chunk of it,
    // start first and finish last.
    BaseChunk* StartChunk = nullptr;
    BaseChunk* FinishChunk = nullptr;
    std::vector<BaseChunk*> Chunks;

    // Lays a run with these middle chunks (template ids in track order, maybe
    // none) and places the wheel. Stops with an error at a template the pool
    // does not know, returning what was laid (Chunks); the next Release returns it.
    const std::vector<BaseChunk*>& GenerateChunk(const std::vector<std::int32_t>& ids);
    // Puts a wheel from the pool on the spawn point and has the camera follow it.
    void SpawnPlayer(engine::Transform& spawnTransform);
    // Returns the wheel and every chunk to the pool.
    void Release();
    // Resets every chunk's objects and puts the wheel back at the start.
    void RestartLevel();

    // The wheel on the run, or null.
    Wheel* GetWheel() const { return _wheel; }

private:
    // Takes a chunk from the pool, parents it to the builder keeping its world
    // pose and places it after `previous`. Null (logged by the pool) when the
    // id has no template.
    BaseChunk* TakeChunk(std::int32_t id, BaseChunk* previous);
    void ReleaseWheel();

    Wheel* _wheel = nullptr;
};

} // namespace game
