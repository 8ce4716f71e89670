#pragma once

#include "engine/render/DrawList.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class RendererComponent;
class ParticleSystem;
class Sprite;
class SpriteRenderer;

// Turns the scene into the frame's camera passes: which renderers each
// camera sees (layers, frustum), their draws sorted for the GPU (opaque by
// program, texture and mesh, blended back to front) and batched into
// instanced calls, and the world-space quads of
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

    struct Frustum;

    // One camera's pass: its settings, then what it sees (collect), in the
    // order it is drawn (sort), as instanced calls and quad runs (batch).
    void BuildPass(const Camera& camera, CameraPass& pass, FrameStats& stats);
    void BeginPass(const Camera& camera, CameraPass& pass);
    // The draws and world quads of every renderer the camera sees; counts the culled.
    void Collect(const Camera& camera, CameraPass& pass, FrameStats& stats);
    // False when the renderer is outside the frustum; a renderer with nothing to draw is not culled.
    bool CollectSprite(const SpriteRenderer& sprite, const glm::mat4& model, const Frustum& frustum,
                       const Vec3& forward, CameraPass& pass);
    bool CollectMesh(const RendererComponent& renderer, const glm::mat4& model, const Frustum& frustum,
                     const Vec3& forward, CameraPass& pass, FrameStats& stats);
    void Sort(CameraPass& pass);
    void BatchPass(CameraPass& pass, FrameStats& stats);
    // Orders two runs of the pass's colours, entries a .. +aCount and b ..
    // +bCount (in memory order: what matters is that equal runs meet).
    static int CompareColors(const CameraPass& pass, std::uint32_t a, std::uint32_t aCount, std::uint32_t b,
                             std::uint32_t bCount);
    // True when one call can draw all of the renderer's mesh: no vertex
    // serves two slots and every slot has a material of one program,
    // texture and blending.
    static bool DrawsWhole(const RendererComponent& renderer, const Mesh& mesh);
    // Turns sorted draws into instances and the batches over them: a draw
    // joins the batch before it when it shares its index range, program,
    // texture and colours.
    static void Batch(CameraPass& pass, const std::vector<MeshDraw>& draws, std::vector<MeshBatch>& batches);
    void AddShadows(const Camera& camera, CameraPass& pass, FrameStats& stats);
    void AddParticles(const Camera& camera, CameraPass& pass, const glm::mat4& viewProjection);

    std::vector<const Camera*> _cameras;
    std::vector<std::pair<const Camera*, std::size_t>> _cameraOrder;
    std::vector<const ParticleSystem*> _particleSystems;
    std::shared_ptr<const Sprite> _defaultParticle;
    std::vector<QuadVertex> _scratchQuads;
    std::vector<SortedQuadSource> _quadSources;
};

} // namespace engine
