/*
 * Formats an integer as decimal text and logs it at information level.
 */
#include "game/common/CPrint.h"

#include "engine/core/Log.h"

#include <string>

namespace game {

void CPrint::print(int val) {
    engine::Log::Info(std::to_string(val));
}

} // namespace game
