// Fuzz target of the mesh reader: the input is read as a mesh asset (shapes,
// parts, nested meshes, vertex lists), as the renderer's loader reads it.
#include "engine/assets/Resources.h"
#include "engine/render/Mesh.h"
#include "fuzz/FuzzAssetFolder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzAssetFolder folder;
    folder.Prepare(data, size);
    engine::Resources::Load<engine::Mesh>(fuzz::FuzzAssetFolder::INPUT);
    return 0;
}
