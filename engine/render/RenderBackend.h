#pragma once

#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

// Which backend draws the frames.
enum class RenderBackendKind {
    None,  // not started: nothing is drawn (logic-only runs and tests)
    Null,  // frames are built and counted but nothing touches a GPU
    Gles3, // OpenGL ES 3.0 in a window or on the offscreen driver
};

// Draws the frame lists the renderer builds. One backend exists at a time,
// owned by the Renderer.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual RenderBackendKind kind() const = 0;

    // Starts a frame of the screen's size in pixels, its screen passes drawn
    // at `sceneScale` of that size on each side (0.5..1) and stretched to it.
    virtual void BeginFrame(int width, int height, float sceneScale) = 0;
    virtual void DrawPass(const CameraPass& pass) = 0;
    // The interface, on top of the screen's passes.
    virtual void DrawOverlay(const OverlayList& overlay) = 0;
    // Finishes the frame and shows it.
    virtual void EndFrame() = 0;
    // The last finished frame as RGBA rows, bottom row first; false when there is none.
    virtual bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

// The backend of logic-only runs with frames: accepts everything, draws nothing.
class NullBackend final : public RenderBackend {
public:
    RenderBackendKind kind() const override { return RenderBackendKind::Null; }
    void BeginFrame(int, int, float) override {}
    void DrawPass(const CameraPass&) override {}
    void DrawOverlay(const OverlayList&) override {}
    void EndFrame() override {}
    bool ReadFrame(std::vector<std::uint8_t>&, int&, int&) override { return false; }
};

} // namespace engine
