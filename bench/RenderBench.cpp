// What it costs to put one frame of the game on screen: 200 meshes, 300
// particles and 40 interface elements (half of them text). Reports the draw
// calls the frame submits and the heap allocations per frame besides the CPU
// time. "NullBackend" is the submission alone (scene walk, culling, sorting,
// interface layout); "Gles" draws for real on the offscreen driver, where
// Mesa's llvmpipe rasterises on the CPU too, so that figure includes pixels.
#include "engine/core/Reset.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

namespace {
// Counts calls made while g_counting is true. The flag is raised only around the measured loop in
// RunFrames, so building the scene and reporting the results stay out of the figure.
std::uint64_t g_allocations = 0;
bool g_counting = false;

// Shared by both forms of operator new below. Memory taken by calling malloc directly, as C code
// does, does not pass through here and is not counted.
void* Allocate(std::size_t size) {
    g_allocations += g_counting ? 1 : 0;
    // malloc(0) may return null, which would be mistaken here for running out of memory, so a
    // request for zero bytes asks for one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Replaced together with operator new: the memory comes from malloc, so each form of delete has to
// hand it to free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
using namespace engine;
using nlohmann::json;

// Starts from an empty world because the benchmark library may call a benchmark function several
// times while it settles on an iteration count; without the reset each call would add another 200
// meshes.
void BuildScene() {
    Reset::All();
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({-6, 5, 0});
    cameraObject->transform().LookAt({10, 0, 0});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->fogStart = 10;
    camera->fogEnd = 60;

    const json shapes[] = {json{{"shape", "roundedBox"}, {"size", {1, 1, 1}}, {"radius", 0.1}},
                           json{{"shape", "cylinder"}}, json{{"shape", "sphere"}}, json{{"shape", "capsule"}},
                           json{{"shape", "torus"}}};
    std::vector<std::shared_ptr<const Mesh>> meshes;
    for (const json& s : shapes)
        meshes.push_back(std::make_shared<Mesh>(Mesh::FromJson(s, "bench")));
    std::vector<std::shared_ptr<Material>> materials;
    // Eight shades from blue towards red: shade runs from 0 to 0.7, so red goes from 0.2 to 0.9
    // while blue falls from 1.0 to 0.3.
    for (int i = 0; i < 8; ++i) {
        auto m = std::make_shared<Material>();
        const float shade = 0.1f * static_cast<float>(i);
        m->SetColor(Color(0.2f + shade, 0.5f, 1.0f - shade, 1));
        materials.push_back(m);
    }
    // 200 meshes along a track in front of the camera, a few rows wide.
    for (std::size_t i = 0; i < 200; ++i) {
        GameObject* o = GameObject::Create("Mesh");
        // The integer division i / 4 picks the column and i % 4 the row: i = 199 lands in column
        // 49 at x = 58.8, z = 1.5.
        o->transform().SetPosition(
            {static_cast<float>(i / 4) * 1.2f, 0.5f, static_cast<float>(i % 4) - 1.5f});
        // Five meshes and eight materials share no common factor, so the objects run through all
        // 40 pairs before one repeats: i = 0 and i = 40 match.
        o->AddComponent<MeshFilter>()->SetSharedMesh(meshes[i % meshes.size()]);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[i % materials.size()]);
    }
    // 300 particles in three systems.
    for (int i = 0; i < 3; ++i) {
        GameObject* o = GameObject::Create("Particles");
        o->transform().SetPosition({4.0f + static_cast<float>(i) * 5, 1, 0});
        auto* system = o->AddComponent<ParticleSystem>();
        system->startLifetime = Vec2(1000, 1000);
        system->startSpeed = Vec2(0.5f, 2);
        system->startSize = Vec2(0.1f, 0.3f);
        system->Emit(100);
    }
    // 40 interface elements: 20 panels and 20 labels.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    for (int i = 0; i < 20; ++i) {
        GameObject* panel = GameObject::Create("Panel", &canvasObject->transform());
        auto* rt = panel->AddComponent<RectTransform>();
        rt->SetSizeDelta({460, 80});
        // Two columns at x = -250 and 250, ten rows 100 apart: i = 19 gives x = 250, y = -40.
        // Panels of 460 by 80 leave gaps of 40 and 20, so none overlap.
        rt->SetAnchoredPosition(
            {static_cast<float>(i % 2) * 500.0f - 250, 860.0f - static_cast<float>(i / 2) * 100});
        Image* image = panel->AddComponent<Image>();
        image->shape = ImageShape::RoundedRect;
        image->cornerRadius = 30;
        GameObject* label = GameObject::Create("Label", &panel->transform());
        label->AddComponent<RectTransform>()->SetSizeDelta({440, 70});
        Text* text = label->AddComponent<Text>();
        // The number differs per label, from 0 to 2375, so the texts are not all alike and vary in
        // length from one to four digits.
        text->SetText("Score <b>" + std::to_string(i * 125) + "</b>");
        text->fontSize = 44;
        text->color = Color(0.1f, 0.1f, 0.2f, 1);
    }
}

// Needs the scene built and the renderer initialised by the caller, and clears both the scene and
// its objects at the end.
void RunFrames(benchmark::State& state) {
    Renderer::RenderFrame(); // warm: uploads, glyphs, buffer sizes
    Renderer::RenderFrame();
    // Zeroed after the warm-up frames, so only frames of the timed loop are counted.
    g_allocations = 0;
    g_counting = true;
    for (auto _ : state)
        Renderer::RenderFrame();
    // Switched off before the counters are filled in, since adding entries to that map allocates
    // too.
    g_counting = false;
    const FrameStats& stats = Renderer::stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["mesh_draws"] = stats.meshDraws;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["particles"] = stats.worldQuads;
    state.counters["ui_quads"] = stats.overlayQuads;
    // kAvgIterations divides the total by the number of iterations: 600 allocations over 200
    // frames are reported as 3.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations), benchmark::Counter::kAvgIterations);
    Reset::All();
}

void BM_SubmitFrame_NullBackend(benchmark::State& state) {
    BuildScene();
    RendererOptions options;
    options.nullBackend = true;
    Renderer::Init(options);
    RunFrames(state);
}
BENCHMARK(BM_SubmitFrame_NullBackend)->Unit(benchmark::kMicrosecond);

// The argument is the multisampling of the frame (1 = off, 4 = the default).
void BM_DrawFrame_Gles(benchmark::State& state) {
    BuildScene();
    RendererOptions options;
    options.headless = true;
    options.samples = static_cast<int>(state.range(0));
    if (!Renderer::Init(options)) {
        // SkipWithError only marks the run as failed; the function still has to return by itself
        // before it reaches the timed loop.
        state.SkipWithError("no OpenGL ES 3.0 context on this machine");
        return;
    }
    RunFrames(state);
}
// Measured by wall time, because the software rasteriser works on threads of its own, whose work
// the main thread's CPU time would miss.
BENCHMARK(BM_DrawFrame_Gles)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
