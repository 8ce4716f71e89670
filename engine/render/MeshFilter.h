#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

// Holds the mesh that the MeshRenderer on the same object draws. Meshes are
// shared: swapping one in (a new colour of a toy, the newest reward's model)
// costs a pointer, never a new upload.
class MeshFilter : public Component {
public:
    const std::shared_ptr<const Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
    // Same as the shared mesh: meshes never change after they are built.
    const std::shared_ptr<const Mesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    static void Describe(TypeBuilder<MeshFilter>& b) { b.Field("mesh", &MeshFilter::_mesh); }

private:
    std::shared_ptr<const Mesh> _mesh;
};

} // namespace engine
