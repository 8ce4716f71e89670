#pragma once

namespace game {

// Optional: told by the pool each time the object is newly made or handed out.
class IGetInPool {
public:
    virtual ~IGetInPool() = default;
    virtual void OnGetInPool() = 0;
};

} // namespace game
