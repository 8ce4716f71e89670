#include "engine/input/SdlInputSource.h"

#include "engine/app/Application.h"
#include "engine/core/Reset.h"
#include "engine/input/Input.h"

#include <SDL.h>

namespace engine {
namespace {
constexpr int DEFAULT_WIDTH = 1080;
constexpr int DEFAULT_HEIGHT = 1920;

struct State {
    int fallbackWidth = DEFAULT_WIDTH;
    int fallbackHeight = DEFAULT_HEIGHT;
};

State& S() {
    static State state;
    return state;
}

const ResetHook RESET{[] { S() = State{}; }};

// The window's size in points and in pixels; the fallback when it is unknown.
struct WindowSize {
    float points[2];
    float pixels[2];
};

WindowSize SizeOf(Uint32 windowId) {
    if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        if (w > 0 && h > 0 && pw > 0 && ph > 0)
            return {{float(w), float(h)}, {float(pw), float(ph)}};
    }
    const float fw = float(S().fallbackWidth), fh = float(S().fallbackHeight);
    return {{fw, fh}, {fw, fh}};
}

// Window coordinates (points, y down) to screen pixels (y up).
Vec2 FromWindow(Uint32 windowId, float x, float y) {
    const WindowSize size = SizeOf(windowId);
    const float sx = size.pixels[0] / size.points[0];
    const float sy = size.pixels[1] / size.points[1];
    return {x * sx, size.pixels[1] - y * sy};
}

// Normalised touch coordinates (0..1, y down) to screen pixels (y up).
Vec2 FromTouch(Uint32 windowId, float x, float y) {
    const WindowSize size = SizeOf(windowId);
    return {x * size.pixels[0], (1.0f - y) * size.pixels[1]};
}

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
} // namespace

void SdlInputSource::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        Input::SetMousePosition(FromWindow(e.motion.windowID, float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = ButtonIndex(e.button.button);
        if (button < 0)
            break;
        Input::SetMousePosition(FromWindow(e.button.windowID, float(e.button.x), float(e.button.y)));
        // SDL also reports the first finger as a mouse; that must not add an
        // emulated touch next to the real one.
        Input::SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, e.button.which != SDL_TOUCH_MOUSEID);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touches SDL makes up from the mouse are ignored: Input emulates its own.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            break;
        const Vec2 p = FromTouch(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERDOWN) {
            Input::FingerDown(e.tfinger.fingerId, p);
        } else {
            Input::FingerMove(e.tfinger.fingerId, p);
            if (e.type == SDL_FINGERUP)
                Input::FingerUp(e.tfinger.fingerId);
        }
        break;
    }
    default:
        // Releases that happen while another window has focus (or the page
        // is hidden) never reach us; without this a press would stay held.
        if (Application::FocusOf(e) == false)
            Input::CancelAll();
        break;
    }
}

void SdlInputSource::Attach() {
    // The frame loop's event outlives every reset, and so does this subscription.
    static const ScopedConnection CONNECTION = Connect(Application::SdlEvent(), &SdlInputSource::Handle);
    (void)CONNECTION;
}

void SdlInputSource::SetFallbackScreenSize(int width, int height) {
    if (width > 0 && height > 0)
        S() = State{width, height};
}

} // namespace engine
