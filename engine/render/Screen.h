#pragma once

namespace engine {

// Size of the screen the game draws on, in pixels. With a window this is the
// drawable size (high-DPI aware); with the offscreen driver or the null
// backend it is the size asked for at start-up. Pointer positions of the
// input module use the same pixels, with y growing upwards from the
// bottom-left corner.
class Screen {
public:
    static int width();
    static int height();
    // Pixels per point of the window (2 on a typical high-DPI display).
    static float pixelScale();

    // Set by the display each frame and by the null backend; tests may set a
    // size to lay out the interface without any renderer.
    static void SetSize(int width, int height, float pixelScale = 1.0f);
};

} // namespace engine
