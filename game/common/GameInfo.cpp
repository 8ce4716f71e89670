/*
 * Holds the game's title and version as string literals.
 */
#include "game/common/GameInfo.h"

namespace game {

const char* GameInfo::DisplayName() {
    return "Roll & Crush";
}
const char* GameInfo::Version() {
    return "0.1";
}

} // namespace game
