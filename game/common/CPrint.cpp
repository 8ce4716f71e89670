/*
 * Passes a labelled integer to the engine's log as one line.
 */
#include "game/common/CPrint.h"

#include "engine/core/Log.h"

namespace game {

void CPrint::print(std::string_view label, int val) {
    engine::Log::InfoF("{}: {}", label, val);
}

} // namespace game
