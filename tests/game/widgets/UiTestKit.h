#pragma once

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class Slider;
class Text;
} // namespace engine

namespace ui_test {

// The screen the interface tests lay out on: 540 × 960 pixels, so the
// 1080 × 1920 canvas is drawn at half scale and its centre is at (270, 480).
inline constexpr int SCREEN_WIDTH = 540;
inline constexpr int SCREEN_HEIGHT = 960;
inline const engine::Vec2 SCREEN_CENTRE(270, 480);

// Sets the test screen size (call after the fixture's reset).
void UseTestScreen();

// Builds small interfaces in code. Objects are made under `parent` (or as
// roots); callers that must set fields before Awake build under an inactive
// root and activate it afterwards.
engine::Canvas* MakeCanvas(const std::string& name = "Canvas", engine::Transform* parent = nullptr);
// An element centred `centre` canvas units from its parent's centre.
engine::GameObject* MakeElement(engine::Transform& parent, const engine::Vec2& centre,
                                const engine::Vec2& size, const std::string& name = "Element");
engine::CanvasGroup* MakeGroup(engine::Transform& parent, const std::string& name = "Group");
engine::Image* MakeImage(engine::Transform& parent, const engine::Vec2& centre, const engine::Vec2& size,
                         const std::string& name = "Image");
engine::Text* MakeText(engine::Transform& parent, const std::string& name = "Text");
engine::Slider* MakeSlider(engine::Transform& parent, const std::string& name = "Slider");

// The screen pixel of a point `centre` canvas units from the canvas centre.
engine::Vec2 ToScreen(const engine::Vec2& centre);
// A whole tap (press one frame, release the next) at a screen pixel through the real input path.
void Tap(const engine::Vec2& screen);

} // namespace ui_test
