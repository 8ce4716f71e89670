#include "game/wheel/InputHelper.h"

namespace game {

const std::vector<engine::Touch>& InputHelper::GetTouches() {
    return engine::Input::touches();
}

} // namespace game
