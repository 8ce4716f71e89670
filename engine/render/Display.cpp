#include "engine/render/Display.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
#ifdef __EMSCRIPTEN__
// The drawing buffer's short side at most, in pixels: a phone's screen at
// device scale 3 holds three times a desktop's pixels per point, more than
// a phone's GPU (or a software rasteriser) fills at 60 fps, for a picture
// that looks no sharper at arm's length. The window sizes its canvas by the
// page's pixel ratio, so the page's ratio is capped: the canvas, the
// drawable and the pointer's pixels all follow the capped ratio alike.
EM_JS(void, CapPagePixelRatio, (double shortSide), {
    var owner = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ? window : Window.prototype;
    var real = Object.getOwnPropertyDescriptor(owner, 'devicePixelRatio');
    if (!real || !real.get || real.get.rollcrushCapped)
        return;
    var capped = function() {
        var ratio = real.get.call(window) || 1;
        var canvas = Module['canvas'];
        var box = canvas ? canvas.getBoundingClientRect() : null;
        var cssShort = box ? Math.min(box.width, box.height) : 0;
        return cssShort > 0 ? Math.min(ratio, shortSide / cssShort) : ratio;
    };
    capped.rollcrushCapped = true;
    Object.defineProperty(window, 'devicePixelRatio', {configurable : true, get : capped});
});
constexpr double BROWSER_SHORT_SIDE = 1080;
#endif
} // namespace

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

#ifdef __EMSCRIPTEN__
    CapPagePixelRatio(BROWSER_SHORT_SIDE);
#endif
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    // A headless run on a machine with a real display still shows nothing.
    flags |= options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    display->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!display->_window) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    if (!display->CreateContext(options.vsync && !options.headless, error))
        return nullptr;
    return display;
}

bool Display::CreateContext(bool vsync, std::string& error) {
    _vsync = vsync;
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    return true;
}

bool Display::RecreateContext(std::string& error) {
    if (_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
    return CreateContext(_vsync, error);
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
