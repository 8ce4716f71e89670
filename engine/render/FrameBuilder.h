#pragma once

#include "engine/render/DrawList.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class ParticleSystem;
class Sprite;

// Turns the scene into the frame's camera passes: which renderers each
// camera sees (layers, frustum), their draws sorted for the GPU (opaque by
// material and mesh, blended back to front), and the world-space quads of
// sprites and particles. Owned by the Renderer; keeps its buffers between
// frames so that a steady scene builds its frame without allocating.
class FrameBuilder {
public:
    // Fills `passes` in drawing order: cameras with a target texture first,
    // then screen cameras by depth. Counts into `stats`.
    void Build(std::vector<CameraPass>& passes, FrameStats& stats);

private:
    struct SortedQuadSource {
        const void* source;
        int sortingOrder;
        float distance;
        std::uint32_t firstQuad;
        std::uint32_t quadCount;
        const Texture* texture;
    };

    void BuildPass(const Camera& camera, CameraPass& pass, FrameStats& stats);
    void AddShadows(const Camera& camera, CameraPass& pass, FrameStats& stats);
    void AddParticles(const Camera& camera, const CameraPass& pass, const glm::mat4& viewProjection);

    std::vector<const Camera*> _cameras;
    std::vector<std::pair<const Camera*, std::size_t>> _cameraOrder;
    std::vector<const ParticleSystem*> _particleSystems;
    std::shared_ptr<const Sprite> _defaultParticle;
    std::vector<QuadVertex> _scratchQuads;
    std::vector<SortedQuadSource> _quadSources;
};

} // namespace engine
