/*
 * Assembles a run from pooled chunks and a pooled wheel, and hands them back afterwards. Laying a
 * run forgets the old chunk pointers without returning them, so Release has to come first; a wheel
 * still held is swapped out by SpawnPlayer. Each chunk is placed from the one before it, so the
 * order of the ids is the order of the track. Whatever was laid is recorded as it goes, which lets
 * Release clean up a run that was cut short.
 */
#include "game/level/WayBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reset.h"
#include "game/level/BaseChunk.h"
#include "game/level/IStartChunk.h"
#include "game/level/LevelConfigManager.h"
#include "game/pool/PoolObjects.h"
#include "game/wheel/Wheel.h"

namespace game {
namespace {

const engine::ResetHook RESET{[] {
    WayBuilder::CameraFollow.Clear();
    WayBuilder::LevelSpawned.Clear();
}};

} // namespace

BaseChunk* WayBuilder::TakeChunk(std::int32_t id, BaseChunk* previous) {
    auto* chunk = PoolObjects::Get<BaseChunk>(id);
    if (!chunk)
        return nullptr;
    chunk->GetTransform().SetParent(&GetTransform(), true);
    chunk->SetPosition(previous);
    return chunk;
}

const std::vector<BaseChunk*>& WayBuilder::GenerateChunk(const std::vector<std::int32_t>& ids) {
    Chunks.clear();
    StartChunk = nullptr;
    FinishChunk = nullptr;
    const auto startId = LevelConfigManager::GetChunk(ChunkType::Start);
    const auto finishId = LevelConfigManager::GetChunk(ChunkType::Finish);
    // Both end templates are checked before anything is taken from the pool, so a missing finish
    // template leaves no half-laid run.
    if (!startId || !finishId) {
        engine::Log::Error("The run is not laid: the start or the finish chunk has no template");
        return Chunks;
    }

    StartChunk = TakeChunk(*startId, nullptr);
    if (!StartChunk)
        return Chunks;
    Chunks.push_back(StartChunk);
    for (std::int32_t id : ids) {
        BaseChunk* chunk = TakeChunk(id, Chunks.back());
        if (!chunk)
            return Chunks;
        Chunks.push_back(chunk);
    }
    FinishChunk = TakeChunk(*finishId, Chunks.back());
    if (!FinishChunk)
        return Chunks;
    Chunks.push_back(FinishChunk);

    auto* start = dynamic_cast<IStartChunk*>(StartChunk);
    engine::Transform* spawn = start ? start->GetSpawnPlayerPosition() : nullptr;
    if (!spawn) {
        engine::Log::ErrorF("Start chunk {} has no spawn point: the wheel is not placed", StartChunk->Id());
        return Chunks;
    }
    SpawnPlayer(*spawn);
    // Listeners are told only when a wheel was obtained, so the wheel in the announcement is never
    // null.
    if (_wheel)
        LevelSpawned.Raise(StartFinishChunks(spawn, &FinishChunk->GetTransform(), _wheel));
    return Chunks;
}

void WayBuilder::SpawnPlayer(engine::Transform& spawnTransform) {
    if (_wheel) {
        // The camera is pointed at the builder before the old wheel goes back, so it is not left
        // following a pooled object.
        CameraFollow.Raise(GetTransform());
        PoolObjects::Release(_wheel, true);
        _wheel = nullptr;
    }
    // The pool activates the wheel raised above the spawn point; it is moved
    // onto the point before anything can draw or simulate it there.
    _wheel = PoolObjects::Get<Wheel>(&spawnTransform, engine::Vec3(0, 1, 0));
    if (!_wheel) {
        engine::Log::Error("No wheel could be taken from the pool");
        return;
    }
    _wheel->GetTransform().SetLocalPosition({0, 0, 0});
    _wheel->GetTransform().SetRotation(engine::math::Euler(0, 90, 0));
    _wheel->Reset();
    if (engine::Transform* follow = _wheel->GetFollowCamera())
        CameraFollow.Raise(*follow);
}

void WayBuilder::ReleaseWheel() {
    if (!_wheel)
        return;
    PoolObjects::Release(_wheel, true);
    _wheel = nullptr;
}

void WayBuilder::Release() {
    ReleaseWheel();
    for (BaseChunk* chunk : Chunks)
        PoolObjects::ReleaseID(chunk);
    Chunks.clear();
    StartChunk = nullptr;
    FinishChunk = nullptr;
}

void WayBuilder::RestartLevel() {
    // The cast of a null StartChunk gives null, so a restart with nothing laid ends in the error
    // below instead of a crash.
    auto* start = dynamic_cast<IStartChunk*>(StartChunk);
    engine::Transform* spawn = start ? start->GetSpawnPlayerPosition() : nullptr;
    if (!_wheel || !spawn) {
        engine::Log::Error("There is no laid level to restart");
        return;
    }
    _wheel->Reset();
    // This also clears _wheel, so SpawnPlayer skips its swap branch and the camera goes straight
    // to the new wheel's target. The chunks keep their places, and LevelSpawned is not raised
    // again.
    ReleaseWheel();
    for (BaseChunk* chunk : Chunks)
        chunk->RestartObjects();
    SpawnPlayer(*spawn);
}

} // namespace game
