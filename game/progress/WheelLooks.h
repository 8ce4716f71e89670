#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

// One look the player's wheel can wear: what the garage calls it, what it
// costs in crystals (the default look costs nothing), the storage key that
// says whether the player owns it, and the model and materials (one per slot:
// tyre, tread, rim, hub, accent) the wheel's tyre takes when it is selected.
struct WheelLook {
    std::string_view Name;
    int Price = 0;
    std::string_view OwnedKey;
    std::string_view Mesh;
    std::array<std::string_view, 5> Materials;
};

// The garage's catalogue: nine looks in the order of its grid, the default
// first and the rest by rising price. The look's place in the list is its id,
// in the save and in the analytics reports; a look is only ever added at the
// end, so a stored id keeps meaning the same look.
class WheelLooks {
public:
    static constexpr int COUNT = 9;
    // The look every player owns from the first launch.
    static constexpr int DEFAULT_LOOK = 0;

    // True for an id of the catalogue.
    static constexpr bool IsLook(int look) { return look >= 0 && look < COUNT; }
    // The look of an id; an id outside the catalogue gives the default look.
    static const WheelLook& Get(int look);
};

} // namespace game
