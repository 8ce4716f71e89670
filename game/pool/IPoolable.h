#pragma once

namespace game {

// Marks a component as managed by the object pool. Every pooled template
// carries one component implementing it, and that component is what the pool
// hands out; its exact class is the key of the type-keyed pool.
class IPoolable {
public:
    virtual ~IPoolable() = default;

private:
    friend class PoolObjects;
    // Set while the object waits in its type's queue, so a release knows at
    // once whether it is already parked there.
    bool _inTypeQueue = false;
};

} // namespace game
