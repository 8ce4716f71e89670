#pragma once

#include "engine/core/Math.h"

namespace engine {

// Lighting shared by every camera: one sun (direction and colour) that the
// toon shader bands against. Static; a reset restores the defaults.
class RenderSettings {
public:
    // Direction the sunlight travels, in world space (normalised when set).
    static Vec3 sunDirection();
    static void SetSunDirection(const Vec3& direction);
    // Colour and strength of the sunlight on lit sides.
    static Color sunColor();
    static void SetSunColor(const Color& color);
};

} // namespace engine
