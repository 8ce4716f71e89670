#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

#include <memory>

namespace engine {

// A renderer with a mesh of its own that the animator can deform: a squash
// along one axis of the mesh, with the other two axes bulging out to keep
// the volume roughly the same (a tube of paste being flattened, a puddle).
//   squash 0    the mesh as built
//   squash 0.8  80 % flatter along `squashAxis`, wider by 0.8 × `bulge` across it
// The deformation is applied on the GPU; the mesh itself is never changed.
class SkinnedMeshRenderer : public RendererComponent {
public:
    SkinnedMeshRenderer() : RendererComponent(Kind::SkinnedMesh) {}

    const std::shared_ptr<const Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    float squash() const { return _squash; }
    // Clamped to [0, 0.95] so the mesh never collapses to a plane.
    void SetSquash(float squash);
    // Blend-shape style access for animation data: shape 0 is the squash, as
    // a weight from 0 to 100. Other shapes do not exist and are ignored.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // Axis of the squash in the mesh's own space (normalised when drawn).
    Vec3 squashAxis{0, 1, 0};
    // How much the cross-section widens per unit of squash.
    float bulge = 0.5f;

    static void Describe(TypeBuilder<SkinnedMeshRenderer>& b);

private:
    std::shared_ptr<const Mesh> _mesh;
    float _squash = 0;
};

} // namespace engine
