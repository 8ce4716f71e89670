#include "engine/render/Display.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

std::unique_ptr<Display> Display::Open(const RendererOptions& options, std::string& error) {
    std::unique_ptr<Display> display(new Display());
    if (options.headless && !SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The hint only picks the driver for this start; later starts read the environment again.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    display->_videoStarted = true;
    // The video driver and the GL library stay loaded for the rest of the
    // process once they have been: a renderer started again (after a reset)
    // reuses them instead of loading the GL driver anew, and the driver's
    // own bookkeeping stays reachable rather than being dropped with it.
    static const bool pinned = [] {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        return SDL_GL_LoadLibrary(nullptr) == 0;
    }();
    (void)pinned;
    display->_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Without a display SDL falls back to a driver that shows nothing; a
    // window asked for there would play on invisibly. Only a driver chosen on
    // purpose (SDL_VIDEODRIVER) may draw a window nobody sees.
    const bool invisible = display->_driver == "offscreen" || display->_driver == "dummy";
    const char* forced = SDL_getenv("SDL_VIDEODRIVER");
    if (!options.headless && invisible && !(forced && *forced)) {
        error = "no display is available (SDL could only start its " + display->_driver + " driver)";
        return nullptr;
    }

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Depth and multisampling live in the renderer's own framebuffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    // A headless run on a machine with a real display still shows nothing.
    flags |= options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    display->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!display->_window) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    display->_context = SDL_GL_CreateContext(display->_window);
    if (!display->_context) {
        error = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(display->_window, display->_context);
    SDL_GL_SetSwapInterval(options.vsync && !options.headless ? 1 : 0);
    return display;
}

Display::~Display() {
    if (_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window)
        SDL_DestroyWindow(_window);
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::DrawableSize(int& width, int& height, float& pixelScale) const {
    int pw = 1;
    int ph = 1;
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    width = std::max(pw, 1);
    height = std::max(ph, 1);
    pixelScale = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

void Display::Present() {
    SDL_GL_SwapWindow(_window);
}

} // namespace engine
