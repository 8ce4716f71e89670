#pragma once

namespace engine {
class Transform;
}

namespace game {

// A chunk that can begin a level: it knows where the wheel is placed.
class IStartChunk {
public:
    virtual ~IStartChunk() = default;
    // The wheel's spawn point, or null when the template does not set one.
    virtual engine::Transform* GetSpawnPlayerPosition() = 0;
};

} // namespace game
