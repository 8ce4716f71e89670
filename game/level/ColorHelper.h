#pragma once

#include "engine/core/Math.h"

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

namespace game {

// Small helpers that make an interface element fully transparent, for
// screens that fade their pictures in from nothing.
class ColorHelper {
public:
    // Sets the alpha of the image's colour to 0, keeping red, green and blue.
    static void ZeroA(engine::Image& image);
    // Sets the group's alpha to 0.
    static void ZeroA(engine::CanvasGroup& group);

private:
    static inline engine::Color _buff{0, 0, 0, 0};
};

} // namespace game
