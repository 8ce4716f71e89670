#include "game/wheel/InputHelper.h"

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {
// The pages' canvases are laid out on this screen and keep it whole.
const engine::Vec2 REFERENCE_SCREEN{1080, 1920};
} // namespace

const std::vector<engine::Touch>& InputHelper::GetTouches() {
    return engine::Input::touches();
}

float InputHelper::PixelsPerReferencePixel() {
    const engine::Vec2 screen(static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height()));
    return engine::Canvas::ScaleFactorFor(screen, REFERENCE_SCREEN, engine::CanvasScaleMode::Expand);
}

} // namespace game
