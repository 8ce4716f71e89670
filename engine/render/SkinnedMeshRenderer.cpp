/*
 * Exposes the squash to scene data and to animation, which sees it as blend shape 0. Both setters
 * end in the same clamp.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float MAX_SQUASH = 0.95f;
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& b) {
    b.template Inherit<RendererComponent>()
        .Field("mesh", &SkinnedMeshRenderer::_mesh)
        .Field("squash", &SkinnedMeshRenderer::_squash)
        .Field("squashAxis", &SkinnedMeshRenderer::squashAxis)
        .Field("bulge", &SkinnedMeshRenderer::bulge);
}

void SkinnedMeshRenderer::SetSquash(float squash) {
    _squash = std::clamp(squash, 0.0f, MAX_SQUASH);
}

// A weight of 80 becomes a squash of 0.8. A weight of 100 is clamped to 0.95, so it reads back as
// about 95.
void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index == 0)
        SetSquash(weight / 100.0f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index == 0 ? _squash * 100.0f : 0.0f;
}

} // namespace engine
