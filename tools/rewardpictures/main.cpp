// rewardpictures: draws the picture of every reward of the catalogue (the
// shop and the chest room show them) from the reward's object template, on
// the offscreen driver, and saves each as a PNG with a transparent
// background. Run it again whenever an object's model changes:
//
//   rewardpictures --assets assets
//
// Exits 0 when every picture was written, 1 otherwise, 2 on bad arguments.
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Rgba.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/boot/GameBoot.h"
#include "game/progress/RewardsConfig.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

// Drawn at twice the picture size, then halved, for smooth edges.
constexpr int SUPERSAMPLE = 2;
// The background, keyed out to transparency. No model uses this colour.
const engine::Color KEY{1, 0, 1, 1};

// Grows the box by a mesh drawn with the transform's world matrix.
void AddMesh(const engine::Mesh* mesh, const engine::Transform& transform, Vec3& lo, Vec3& hi) {
    if (!mesh)
        return;
    const glm::mat4 m = transform.localToWorldMatrix();
    const Vec3 a = mesh->boundsMin(), b = mesh->boundsMax();
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
        const Vec3 w = Vec3(m * engine::Vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}

// The world-space box around every visible mesh of the object.
void Bounds(engine::GameObject& object, Vec3& lo, Vec3& hi) {
    lo = Vec3(1e9f);
    hi = Vec3(-1e9f);
    for (auto* renderer : object.GetComponentsInChildren<engine::MeshRenderer>())
        if (renderer->enabled())
            AddMesh(renderer->DrawnMesh(), renderer->GetTransform(), lo, hi);
    for (auto* renderer : object.GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        if (renderer->enabled())
            AddMesh(renderer->sharedMesh().get(), renderer->GetTransform(), lo, hi);
}

bool SavePicture(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& file) {
    const int w = width / SUPERSAMPLE, h = height / SUPERSAMPLE;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        return false;
    auto* out = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Average the covered samples with their alpha (the keyed background adds nothing).
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < SUPERSAMPLE; ++sy)
                for (int sx = 0; sx < SUPERSAMPLE; ++sx) {
                    // Frame rows run bottom-up; picture rows top-down.
                    const int fy = height - 1 - (y * SUPERSAMPLE + sy);
                    const std::uint8_t* p = &rgba[engine::RgbaOffset(x * SUPERSAMPLE + sx, fy, width)];
                    const bool keyed = p[0] > 250 && p[1] < 5 && p[2] > 250;
                    if (keyed)
                        continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c];
                    sum[3] += 1;
                }
            std::uint8_t* q = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch) +
                              static_cast<std::size_t>(x) * 4;
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>(sum[3] > 0 ? sum[c] / sum[3] : 0);
            q[3] = static_cast<std::uint8_t>(255.0f * sum[3] / (SUPERSAMPLE * SUPERSAMPLE));
        }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the reward pictures from the object templates"};
    const char* fromEnvironment = std::getenv("ROLLCRUSH_ASSETS");
    std::string folder = fromEnvironment ? fromEnvironment : "assets";
    int size = 256;
    app.add_option("--assets", folder, "the asset folder")->check(CLI::ExistingDirectory);
    app.add_option("--size", size, "picture size in pixels")->check(CLI::Range(32, 1024));
    CLI11_PARSE(app, argc, argv);

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Objects with random looks show the same look on every run.
    engine::Random::InitState(1);
    game::GameBoot::RegisterComponents();
    engine::Resources::SetRoot(folder);
    engine::RendererOptions options;
    options.headless = true;
    options.width = size * SUPERSAMPLE;
    options.height = size * SUPERSAMPLE;
    options.samples = 1;
    if (!engine::Renderer::Init(options) || !engine::Renderer::hasGpu()) {
        std::fprintf(stderr, "rewardpictures: no GLES 3 context on the offscreen driver\n");
        return 1;
    }

    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = KEY;
    camera->fieldOfView = 30;
    // The first frame after start-up only prepares the context.
    engine::World::Step(1.0 / 60.0);

    int failures = 0;
    for (const game::RewardConfig& reward : game::RewardsConfig::GetAllRewardsConfig()) {
        const std::string name = game::ChunkTypeName(reward.Key);
        engine::GameObject* model = engine::Templates::Instantiate("templates/objects/" + name);
        const std::string file = folder + "/" + reward.Visualize + ".png";
        if (!model || reward.Visualize.empty()) {
            std::fprintf(stderr, "rewardpictures: %s has no object template or no picture path\n",
                         name.c_str());
            ++failures;
            continue;
        }
        Vec3 lo, hi;
        Bounds(*model, lo, hi);
        const Vec3 centre = (lo + hi) * 0.5f;
        const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.1f);
        // A three-quarter view from slightly above, across the object's long side.
        const Vec3 extent = hi - lo;
        const Vec3 view =
            glm::normalize(extent.z > extent.x * 1.2f ? Vec3(1.0f, 0.5f, -0.45f) : Vec3(0.45f, 0.5f, -1.0f));
        const float distance = radius / std::sin(glm::radians(camera->fieldOfView * 0.5f)) * 1.05f;
        cameraObject->transform().SetPosition(centre + view * distance);
        cameraObject->transform().LookAt(centre);
        engine::World::Step(1.0 / 60.0);

        std::vector<std::uint8_t> rgba;
        int width = 0, height = 0;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        if (!engine::Renderer::ReadFrame(rgba, width, height) || !SavePicture(rgba, width, height, file)) {
            std::fprintf(stderr, "rewardpictures: %s could not be written\n", file.c_str());
            ++failures;
        } else {
            std::printf("%s\n", file.c_str());
        }
        engine::GameObject::DestroyImmediate(model);
    }
    engine::Renderer::Shutdown();
    return failures == 0 ? 0 : 1;
}
