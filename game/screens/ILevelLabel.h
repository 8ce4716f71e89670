#pragma once

namespace game {

// A label on a page that shows a level number and can keep one level while
// the stored number moves on: the finish page holds its labels on the level
// it was opened for until it is hidden, so the won level stays on screen
// while the page closes over the next one.
class ILevelLabel {
public:
    virtual ~ILevelLabel() = default;
    // Shows `level` and keeps it, whatever the stored number does, until Follow().
    virtual void Hold(int level) = 0;
    // Follows the stored level number again, showing it at once.
    virtual void Follow() = 0;
};

} // namespace game
