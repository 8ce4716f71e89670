#pragma once

#include "engine/render/Renderer.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// The SDL window (resizable, high-DPI aware) or offscreen surface, and its
// OpenGL ES 3.0 context. Owned by the Renderer while the GL backend runs.
class Display {
public:
    // Opens a display; null with `error` set when SDL or the GL context fails.
    static std::unique_ptr<Display> Open(const RendererOptions& options, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    SDL_Window* window() const { return _window; }
    // Drawable size in pixels and pixels per point, read from SDL each call
    // (the window may have been resized).
    void DrawableSize(int& width, int& height, float& pixelScale) const;
    // Shows the default framebuffer's content.
    void Present();
    // Replaces the GL context with a new one on the same window (after a
    // driver reset); false with `error` set when none can be made.
    bool RecreateContext(std::string& error);
    const std::string& driver() const { return _driver; }

private:
    Display() = default;
    bool CreateContext(bool vsync, std::string& error);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoStarted = false;
    bool _vsync = false;
    std::string _driver;
};

} // namespace engine
