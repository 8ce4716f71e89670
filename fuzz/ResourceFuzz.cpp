// Fuzz target of the resource store and the template and scene reader: the
// input is read as a JSON asset, then built as an object template and as a
// scene file with the engine's component types registered, so field codecs,
// nested templates and reference wiring all see it.
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzAssetFolder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzAssetFolder folder;
    folder.Prepare(data, size);
    engine::RegisterPhysicsComponents();
    engine::RegisterParticleComponents();
    engine::RegisterRenderComponents();
    if (!engine::Resources::LoadJson(fuzz::FuzzAssetFolder::INPUT))
        return 0;
    engine::Templates::Instantiate(fuzz::FuzzAssetFolder::INPUT);
    engine::SceneManager::RegisterBuildScene(0, "Fuzz",
                                             engine::Templates::LoadScene(fuzz::FuzzAssetFolder::INPUT));
    engine::SceneManager::LoadScene(0);
    return 0;
}
