#pragma once

namespace game {

// Marks the page class that the page manager opens first, when it has
// registered the pages of the scene.
class IStartPage {
public:
    virtual ~IStartPage() = default;
};

} // namespace game
