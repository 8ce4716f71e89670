#pragma once

#include "engine/render/MeshFilter.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// Draws the mesh of the MeshFilter on its object with its materials, one per
// sub-mesh slot, toon-shaded and fogged by the camera.
class MeshRenderer : public RendererComponent {
public:
    MeshRenderer() : RendererComponent(Kind::Mesh) {}

    // The mesh drawn now (the MeshFilter's), or null.
    const Mesh* DrawnMesh() const;

    static void Describe(TypeBuilder<MeshRenderer>& b) { b.template Inherit<RendererComponent>(); }

private:
    mutable Ref<MeshFilter> _filter;
};

} // namespace engine
