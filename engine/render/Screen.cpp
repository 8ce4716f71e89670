/*
 * Holds the screen's size and pixel scale in one static state, which SetSize writes and the
 * getters read. A reset brings back the defaults.
 */
#include "engine/render/Screen.h"

#include "engine/core/Reset.h"

namespace engine {
namespace {
// A portrait phone-like screen until a display says otherwise.
constexpr int DEFAULT_WIDTH = 540;
constexpr int DEFAULT_HEIGHT = 960;

struct ScreenState {
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    float pixelScale = 1.0f;
};

ScreenState& S() {
    static ScreenState state;
    return state;
}

const ResetHook RESET{[] { S() = ScreenState{}; }};
} // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::pixelScale() {
    return S().pixelScale;
}

// Keeps all three values positive, so callers can divide by them: SetSize(0, 960, 0) stores 1 x
// 960 at scale 1.
void Screen::SetSize(int width, int height, float pixelScale) {
    ScreenState& s = S();
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
    s.pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
}

} // namespace engine
