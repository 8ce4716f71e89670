/*
 * Empties and fills the lists handed to the backend, keeping vector capacity for the next frame
 * and merging neighbouring interface quads into batches.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CameraPass::Clear() {
    opaque.clear();
    transparent.clear();
    instances.clear();
    materials.clear();
    opaqueBatches.clear();
    transparentBatches.clear();
    quads.clear();
    quadBatches.clear();
    shadows.clear();
}

void OverlayList::AddQuad(const Texture* texture, bool needsTexture, const OverlayVertex (&corners)[4]) {
    const std::uint32_t index = quadCount();
    vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
    if (!batches.empty()) {
        // A shape, a quad of texture A, a shape and a quad of texture B give two batches: A with
        // quads 0 to 2, B with quad 3.
        OverlayBatch& last = batches.back();
        // Shapes sample nothing, so they join whatever texture is bound.
        if (!needsTexture || last.texture == texture || !last.texture) {
            if (needsTexture)
                last.texture = texture;
            ++last.quadCount;
            return;
        }
    }
    batches.push_back({needsTexture ? texture : nullptr, index, 1});
}

void OverlayList::Clear() {
    vertices.clear();
    batches.clear();
}

// (1, 0.5, 0, 1) packs to 0xff0080ff: 0.5 * 255 = 127.5 rounds to 128.
std::uint32_t PackColor(const Color& c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

} // namespace engine
