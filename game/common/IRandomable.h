#pragma once

namespace game {

// An object on a chunk that picks a new random look (colour, model variant or
// angle). Its chunk calls it each time the pool hands the chunk out.
class IRandomable {
public:
    virtual ~IRandomable() = default;
    virtual void RandomView() = 0;
};

} // namespace game
