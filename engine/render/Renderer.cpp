#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessClock.h"
#include "engine/core/Reset.h"
#include "engine/core/Rgba.h"
#include "engine/core/Time.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Display.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderScale.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

namespace engine {
namespace {
struct RendererState {
    RendererOptions options;
    // Destroyed in reverse: the backend's GL objects go before the context.
    std::unique_ptr<Display> display;
    std::unique_ptr<RenderBackend> backend;
    FrameBuilder builder;
    std::vector<CameraPass> passes;
    OverlayList overlay;
    FrameStats stats;
    // The producers of interface geometry, in the order they were added.
    Event<OverlayList&> producers;
    ScopedConnection hook;
    bool frameRequested = false;
    // Multisampling the backend was made with, kept for a rebuild.
    int samples = 1;
    bool contextLost = false;
    // A driver reset heard on SDL's event queue, handled before the next frame.
    bool resetHeard = false;
    RenderScale scale;
    // When the last drawn frame was shown, on the steady clock (0 before the first).
    double lastPresent = 0;
    // The window's frames since the first was shown, for the closing line.
    double firstPresent = 0;
    std::int64_t shown = 0;
    double scaleSum = 0;
    float scaleLowest = RenderScale::MAX_SCALE;
};

RendererState& S() {
    static RendererState state;
    return state;
}

// What the window showed: the frame rate the player saw and the scales it took.
void TellFramesShown(RendererState& s) {
    if (s.shown < 2)
        return;
    const double seconds = s.lastPresent - s.firstPresent;
    Log::InfoF("Renderer: {} frames shown in {:.1f} s, {:.1f} fps; scene scale {:.2f} on average, {:.2f} at "
               "the lowest",
               s.shown, seconds, seconds > 0 ? static_cast<double>(s.shown - 1) / seconds : 0.0,
               s.scaleSum / static_cast<double>(s.shown), s.scaleLowest);
}

void ReleaseBackend(RendererState& s) {
    if (s.display)
        TellFramesShown(s);
    s.shown = 0;
    s.scaleSum = 0;
    s.scaleLowest = RenderScale::MAX_SCALE;
    s.lastPresent = s.firstPresent = 0;
    s.backend.reset();
    s.display.reset();
    s.passes.clear();
    s.overlay.Clear();
}

const ResetHook RESET{[] {
    RendererState& s = S();
    ReleaseBackend(s);
    s.hook.Disconnect();
    s.producers.Clear();
    s.stats = {};
    s.options = {};
    s.frameRequested = false;
    s.scale = {};
    s.contextLost = false;
    s.resetHeard = false;
}};

#ifdef __EMSCRIPTEN__
// The page's canvas tells when the browser takes its WebGL context away and
// when it hands it back; taking the loss (EM_TRUE) is what lets it come back.
EM_BOOL OnContextLost(int, const void*, void*) {
    Renderer::ContextLost();
    return EM_TRUE;
}
EM_BOOL OnContextRestored(int, const void*, void*) {
    Renderer::ContextRestored();
    return EM_TRUE;
}
#endif

// SDL reports a reset of the graphics device as an event; the context is
// made anew before the next frame, on the main thread.
int HearDeviceReset(void*, SDL_Event* event) {
    if (event->type == SDL_RENDER_DEVICE_RESET)
        S().resetHeard = true;
    return 0;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Feeds the frame just shown to the scale policy: the time since the last
// one was shown, and the work since this frame's step began.
void TimeFrame(RendererState& s) {
    const double now = SteadySeconds();
    const double last = std::exchange(s.lastPresent, now);
    ++s.shown;
    s.scaleSum += s.scale.scale();
    s.scaleLowest = std::min(s.scaleLowest, s.scale.scale());
    if (last <= 0) {
        s.firstPresent = now;
        return;
    }
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    s.scale.AddFrame(now - last, now - World::frameStartSeconds(), 1.0 / fps);
}

// A window on a rasteriser that runs on the CPU draws every frame without
// multisampling, which is most of a frame's cost there; a GPU keeps full
// quality, and so do the frames a headless run saves. Said once per process.
int SamplesFor(const RendererOptions& options) {
    const std::string name = gl::GlBackend::RendererName();
    if (options.headless || options.samples <= 1 || !gl::GlBackend::IsSoftware(name))
        return options.samples;
    static bool told = false;
    if (!std::exchange(told, true))
        Log::InfoF("Renderer: {} rasterises on the CPU; the window is drawn without multisampling to keep "
                   "its frame rate",
                   name);
    return 1;
}

// The frame's render phase: rigs always move; the frame is drawn unless
// frames are drawn on demand and nobody asked for this one.
void RenderPhase() {
    RendererState& s = S();
    // Taken and cleared in one step, before any decision, so a request never carries over to a
    // later frame.
    const bool asked = std::exchange(s.frameRequested, false);
    // drawFrame is asked only when frames are on demand and RequestFrame was not called, so it
    // cannot count on being called every frame.
    if (s.options.drawOnDemand && !asked && !(s.options.drawFrame && s.options.drawFrame())) {
        CameraRig::UpdateAll(Time::deltaTime());
        return;
    }
    Renderer::RenderFrame();
}
} // namespace

bool Renderer::Init(const RendererOptions& options) {
    RendererState& s = S();
    ReleaseBackend(s);
    s.options = options;
    if (options.renderScale > 0 || options.headless)
        s.scale.SetFixed(options.renderScale > 0 ? options.renderScale : RenderScale::MAX_SCALE);
    else
        s.scale.SetDynamic();
    EnsureFrameHook();
    s.contextLost = false;
    s.resetHeard = false;
    Screen::SetSize(options.width, options.height);
    if (!options.nullBackend) {
        std::string error;
        s.display = Display::Open(options, error);
        if (s.display) {
            s.samples = SamplesFor(options);
            s.backend = gl::GlBackend::Create(s.samples, error);
            if (!s.backend)
                s.display.reset();
        }
        if (s.backend) {
            static const bool watching = [] {
                SDL_AddEventWatch(&HearDeviceReset, nullptr);
#ifdef __EMSCRIPTEN__
                emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_TRUE, &OnContextLost);
                emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_TRUE, &OnContextRestored);
#endif
                return true;
            }();
            (void)watching;
            int w = 0;
            int h = 0;
            float scale = 1;
            s.display->DrawableSize(w, h, scale);
            Screen::SetSize(w, h, scale);
            Log::InfoF("Renderer: OpenGL ES on the {} video driver, {}x{} pixels", s.display->driver(), w, h);
            return true;
        }
        Log::ErrorF("Renderer: no OpenGL ES 3.0 ({}); frames are built without drawing", error);
    }
    s.backend = std::make_unique<NullBackend>();
    return false;
}

void Renderer::Shutdown() {
    RendererState& s = S();
    ReleaseBackend(s);
}

RenderBackendKind Renderer::backend() {
    const RendererState& s = S();
    return s.backend ? s.backend->kind() : RenderBackendKind::None;
}

SDL_Window* Renderer::window() {
    const RendererState& s = S();
    return s.display ? s.display->window() : nullptr;
}

void Renderer::EnsureFrameHook() {
    RendererState& s = S();
    if (!s.hook.Connected())
        s.hook = World::AddHook(FramePhase::Render, [] { RenderPhase(); });
}

void Renderer::RequestFrame() {
    S().frameRequested = true;
}

bool Renderer::drawsEveryFrame() {
    return !S().options.drawOnDemand;
}

ScopedConnection Renderer::AddOverlay(std::function<void(OverlayList&)> producer) {
    RendererState& s = S();
    EnsureFrameHook();
    return Connect(s.producers, std::move(producer));
}

const FrameStats& Renderer::stats() {
    return S().stats;
}

float Renderer::renderScale() {
    return S().scale.scale();
}

bool Renderer::renderScaleIsDynamic() {
    return S().scale.dynamic();
}

void Renderer::ContextLost() {
    RendererState& s = S();
    if (!s.display || s.contextLost)
        return;
    s.contextLost = true;
    Log::Info("Renderer: the graphics context was lost; drawing waits for it to come back");
}

bool Renderer::ContextRestored() {
    RendererState& s = S();
    if (!s.display)
        return false;
    s.contextLost = false;
    s.resetHeard = false;
    // The old objects died with the context; deleting them now touches nothing.
    s.backend.reset();
    std::string error;
#ifndef __EMSCRIPTEN__
    // A browser hands the same context back; a desktop driver's reset leaves it unusable.
    if (!s.display->RecreateContext(error)) {
        Log::ErrorF("Renderer: no new graphics context ({}); frames are built without drawing", error);
        s.backend = std::make_unique<NullBackend>();
        return false;
    }
#endif
    s.backend = gl::GlBackend::Create(s.samples, error);
    if (!s.backend) {
        Log::ErrorF("Renderer: the graphics could not be rebuilt ({}); frames are built without drawing",
                    error);
        s.backend = std::make_unique<NullBackend>();
        return false;
    }
    Log::Info("Renderer: the graphics context is back; every GL object was made anew");
    return true;
}

bool Renderer::contextLost() {
    return S().contextLost;
}

void Renderer::RenderFrame() {
    RendererState& s = S();
    // Rigs move even when nothing is drawn, so logic runs see the same camera.
    CameraRig::UpdateAll(Time::deltaTime());
    if (s.resetHeard) {
        Log::Info("Renderer: the graphics device was reset");
        ContextRestored();
    }
    if (!s.backend || s.contextLost)
        return;
    if (s.display) {
        int w = 0;
        int h = 0;
        float scale = 1;
        s.display->DrawableSize(w, h, scale);
        Screen::SetSize(w, h, scale);
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    s.stats = {};
    s.builder.Build(s.passes, s.stats);
    s.overlay.Clear();
    s.producers.Raise(s.overlay);
    s.stats.overlayQuads = static_cast<int>(s.overlay.quadCount());
    s.stats.overlayBatches = static_cast<int>(s.overlay.batches.size());
    s.stats.drawCalls += s.stats.overlayBatches;

    const Clock::time_point built = Clock::now();
    s.backend->BeginFrame(Screen::width(), Screen::height(), s.scale.scale());
    for (const CameraPass& pass : s.passes)
        s.backend->DrawPass(pass);
    s.backend->DrawOverlay(s.overlay);
    s.backend->EndFrame();
    s.stats.buildMicroseconds = std::chrono::duration<float, std::micro>(built - start).count();
    s.stats.submitMicroseconds = std::chrono::duration<float, std::micro>(Clock::now() - built).count();
    if (s.display) {
        s.display->Present();
        TimeFrame(s);
        // The start-up's figure: how long the player looked at nothing.
        static bool presented = false;
        if (!std::exchange(presented, true))
            Log::InfoF("Renderer: the first frame was drawn {:.0f} ms after the process started",
                       ProcessClock::MillisecondsSinceStart());
    }
}

bool Renderer::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    RendererState& s = S();
    return s.backend && s.backend->ReadFrame(rgba, width, height);
}

bool Renderer::Screenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    if (!ReadFrame(rgba, w, h)) {
        Log::ErrorF("Screenshot {}: no drawn frame to save (the renderer draws nothing)", path);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::ErrorF("Screenshot {}: {}", path, SDL_GetError());
        return false;
    }
    // The frame's rows run bottom-up; PNG rows run top-down.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                    &rgba[RgbaOffset(0, h - 1 - y, w)], row);
    SDL_UnlockSurface(surface);
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        Log::ErrorF("Screenshot {}: cannot write: {}", path, IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
