#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace game {

// Builds the kit's interface in code: like any ad kit it brings its own
// screens and does not depend on the game's scene data. Sizes are canvas
// units of the 1080×1920 reference screen.
struct TarvoUi {
    // A screen canvas drawn at `sortingOrder` on a new root object that survives scene changes.
    static engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder);
    // An element anchored at `anchor` (fractions of the parent), its centre `offset` from there.
    static engine::RectTransform* MakeRect(engine::Transform& parent, const std::string& name,
                                           const engine::Vec2& anchor, const engine::Vec2& offset,
                                           const engine::Vec2& size);
    // An element filling its parent, `inset` units inside every edge.
    static engine::RectTransform* Fill(engine::Transform& parent, const std::string& name, float inset = 0);
    // A picture that pointers pass through (decoration).
    static engine::Image* MakeImage(engine::RectTransform& rect, const engine::Color& colour,
                                    engine::ImageShape shape = engine::ImageShape::Rectangle,
                                    float radius = 0);
    // A label that pointers pass through, in the interface's (heavy) face,
    // made smaller than `fontSize` where the text would run past the rectangle.
    static engine::Text* MakeText(engine::RectTransform& rect, const std::string& text, float fontSize,
                                  const engine::Color& colour);
    // Shrinks a label's font until its text fits the width of its rectangle.
    static void FitText(engine::Text& label);
    // The close glyph: two crossed rounded bars filling `rect`.
    static void MakeCross(engine::RectTransform& rect, const engine::Color& colour, float thickness);
    // A coloured disc with a soft darker ring below it: the kit's round controls.
    static engine::Image* MakeDisc(engine::RectTransform& rect, const engine::Color& colour);
    // The centre of an element in screen pixels: where a tap lands on it.
    static engine::Vec2 ScreenCentre(const engine::RectTransform& rect);
    // A colour from 0xRRGGBB.
    static engine::Color Hex(std::uint32_t rgb, float alpha = 1);
};

} // namespace game
