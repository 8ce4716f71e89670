#include "engine/render/MeshRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

const Mesh* MeshRenderer::DrawnMesh() const {
    // The filter is found once and remembered until it goes away.
    if (!_filter)
        _filter = Ref<MeshFilter>(GetComponent<MeshFilter>());
    MeshFilter* filter = _filter.Get();
    return filter ? filter->sharedMesh().get() : nullptr;
}

} // namespace engine
