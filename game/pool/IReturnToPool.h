#pragma once

namespace game {

// Optional: told by the pool each time the object is parked, before it is deactivated.
class IReturnToPool {
public:
    virtual ~IReturnToPool() = default;
    virtual void OnReturnToPool() = 0;
};

} // namespace game
