#pragma once

#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

#include <functional>
#include <string>

struct SDL_Window;

namespace engine {

// How the renderer starts.
struct RendererOptions {
    // No display: SDL's offscreen driver, still a real GLES 3 context.
    bool headless = false;
    // No GPU at all: frames are built and counted, nothing is drawn.
    bool nullBackend = false;
    // Window (or offscreen surface) size in points; portrait by default.
    int width = 540;
    int height = 960;
    std::string title = "Roll & Crush";
    // Multisampling of the frame (1 = off); a window on a rasteriser that
    // runs on the CPU draws without it.
    int samples = 4;
    // Scale of the 3D scene's pixels on each side, 0.5..1, the interface
    // always at full resolution. 0 lets it follow the frame rate in a window
    // (RenderScale) and keeps it at 1 headless, whose pictures must not
    // follow the machine's speed; a value fixes it.
    float renderScale = 0;
    bool vsync = true;
    // Draw only the frames someone asked to see (RequestFrame, or `drawFrame`
    // saying so), not every frame: a headless run has nobody watching, and
    // drawing costs far more than the game itself on a software rasteriser.
    bool drawOnDemand = false;
    // With drawOnDemand: asked in each frame's render phase whether to draw it
    // (the last frame of a run that saves a screenshot, for example).
    std::function<bool()> drawFrame;
};

// The renderer: starts a display (window or offscreen) with a GLES 3.0
// context, or the null backend, and draws every frame in the frame's render
// phase: render-texture cameras first, then screen cameras by depth, then the
// interface on top; then it presents. Static; a reset shuts it down, so a
// test that draws starts it itself.
//
// Without Init nothing is drawn, but camera rigs still move every frame, so
// logic-only runs see the same camera as a drawn game.
class Renderer {
public:
    // Starts drawing. Falls back to the null backend (logged) when no GL
    // context can be had; returns false then. Calling it again restarts.
    static bool Init(const RendererOptions& options = {});
    static void Shutdown();
    static RenderBackendKind backend();
    // True when frames are drawn by a GPU.
    static bool hasGpu() { return backend() == RenderBackendKind::Gles3; }

    // Saves the last drawn frame as a PNG. False (logged) when there is no
    // drawn frame (null backend, nothing drawn yet) or the file cannot be written.
    static bool Screenshot(const std::string& path);
    // The last drawn frame as RGBA rows, bottom row first; false without one.
    static bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

    // Builds and draws one frame now (the render phase does this every frame,
    // or only when asked with drawOnDemand).
    static void RenderFrame();
    // Asks for the current frame to be drawn in its render phase even when
    // frames are drawn on demand; the request lasts for this frame only.
    static void RequestFrame();
    // True when every frame is drawn (not on demand).
    static bool drawsEveryFrame();
    // What the last frame submitted.
    static const FrameStats& stats();
    // The scale the 3D scene is drawn at now (1 = the screen's full resolution).
    static float renderScale();
    // True when the scale follows the frame rate.
    static bool renderScaleIsDynamic();

    // Adds a producer of interface geometry, called once per drawn frame
    // after the 3D passes (the UI module registers itself).
    // It is drawn until the connection it returns is disconnected or destroyed.
    [[nodiscard]] static ScopedConnection AddOverlay(std::function<void(OverlayList&)> producer);

    // Makes sure the render phase runs the renderer's frame work (rigs,
    // drawing). Components that need it call this when they are enabled.
    static void EnsureFrameHook();

    // The window, or null (offscreen, null backend, not started).
    static SDL_Window* window();

    // The GL context lost every object it held (the browser took it away):
    // frames are not drawn until ContextRestored.
    static void ContextLost();
    // The context can draw again: every GL object is made anew (meshes and
    // textures upload again on their next use) and drawing resumes. On the
    // desktop, where a driver reset leaves the old context unusable, a new
    // context is made on the same window first. False (logged) when that
    // fails; frames are then built without drawing.
    static bool ContextRestored();
    // True between ContextLost and ContextRestored.
    static bool contextLost();
};

} // namespace engine
