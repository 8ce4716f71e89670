#pragma once

namespace game {

// An object on a chunk that can be put back into its initial, uncrushed
// state. Its chunk calls it when the chunk is parked in the pool and when the
// level restarts in place.
class IResetable {
public:
    virtual ~IResetable() = default;
    virtual void ResetState() = 0;
};

} // namespace game
