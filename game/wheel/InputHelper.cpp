#include "game/wheel/InputHelper.h"

namespace game {

std::vector<engine::Touch> InputHelper::GetTouches() {
    std::vector<engine::Touch> touches;
    const int count = engine::Input::touchCount();
    touches.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        touches.push_back(engine::Input::GetTouch(i));
    return touches;
}

} // namespace game
