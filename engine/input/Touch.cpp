/*
 * Names a touch phase by using its enum value as a table index, so both orders must match;
 * out-of-range values give "Unknown".
 */
#include "engine/input/Touch.h"

#include <array>

namespace engine {

std::string_view TouchPhaseName(TouchPhase phase) {
    static constexpr std::array<std::string_view, 5> NAMES{"Began", "Moved", "Stationary", "Ended",
                                                           "Canceled"};
    const auto i = static_cast<std::size_t>(phase);
    return i < NAMES.size() ? NAMES[i] : std::string_view("Unknown");
}

} // namespace engine
