/*
 * Makes interface elements fully transparent, passing an image's colour through one shared static
 * buffer and setting a group's alpha directly.
 */
#include "game/level/ColorHelper.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

void ColorHelper::ZeroA(engine::Image& image) {
    _buff = image.color;
    _buff.a = 0;
    image.color = _buff;
}

void ColorHelper::ZeroA(engine::CanvasGroup& group) {
    group.SetAlpha(0);
}

} // namespace game
