/*
 * Turns the scene into one CameraPass per enabled camera, ready for a backend to submit. For each
 * camera it collects visible meshes, sprites, shadows and particles, sorts them, then joins
 * neighbours that share state into batches. Mesh draws refer to their colours by index into the
 * pass's `materials`, so sorting moves the draws and leaves the colours in place. Sprites and
 * particles first go into the scratch quads shared by all passes, with one `_quadSources` entry
 * per sprite or system, and are copied into the pass in sorted order. Those scratch lists are
 * reused by the next camera, so passes are built strictly one after another.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/core/ReserveCapacity.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

namespace engine {

// The six planes of a view-projection matrix, normals pointing inwards.
struct FrameBuilder::Frustum {
    std::array<Vec4, 6> planes;

    // The transpose makes the matrix rows available as t[0] to t[3]. A point is inside when -w <=
    // x <= w, and likewise for y and z, so each plane is the w row plus or minus another row.
    // Dividing by the normal's length turns the plane equation into a distance in world units,
    // which Sees() compares with a radius.
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (Vec4& p : planes)
            p /= std::max(glm::length(Vec3(p)), 1e-8f);
    }

    // Rejects a sphere only when it lies wholly behind one plane. A sphere near a corner of the
    // frustum can pass while being outside, which costs a needless draw but never loses a visible
    // object.
    bool Sees(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius)
                return false;
        return true;
    }
};

namespace {
// The columns are the object's axes after scaling, so the longest one bounds how far the matrix
// can stretch a radius under uneven scale.
float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// The range test comes first because shifting by a negative amount or by 32 and more is undefined.
// Layer 3 needs bit value 8 in the mask; a mask of -1 accepts all 32 layers.
bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}
} // namespace

// Counts in `stats` are added to across the cameras, apart from `passes`, which is set at the end,
// so the caller decides what they start from.
void FrameBuilder::Build(std::vector<CameraPass>& passes, FrameStats& stats) {
    // Particle systems are found once per frame; every camera draws them.
    _particleSystems.clear();
    ReserveCapacity(_particleSystems, ParticleSystem::Enabled().capacity());
    for (const ParticleSystem* system : ParticleSystem::Enabled())
        if (system->particleCount() > 0 && !system->IsDestroyed() && system->isActiveAndEnabled())
            _particleSystems.push_back(system);
    // Works on a copy, because the camera list itself must keep its enabling order.
    _cameras.clear();
    for (const Camera* c : Camera::allCameras())
        _cameras.push_back(c);
    // Texture cameras first so the screen can show what they drew this frame;
    // ties keep the order the cameras were enabled (a plain sort with the
    // position as the last key, since a stable sort may allocate).
    _cameraOrder.clear();
    for (std::size_t i = 0; i < _cameras.size(); ++i)
        _cameraOrder.push_back({_cameras[i], i});
    // With screen cameras A at depth 1 and B at depth 0, and C drawing into a texture at depth 5,
    // the order is C, B, A: having a target outranks depth. The index makes each key unique, so
    // the result does not depend on how the sort treats equal elements.
    std::sort(_cameraOrder.begin(), _cameraOrder.end(), [](const auto& a, const auto& b) {
        const bool ta = a.first->targetTexture() != nullptr;
        const bool tb = b.first->targetTexture() != nullptr;
        if (ta != tb)
            return ta;
        if (a.first->depth != b.first->depth)
            return a.first->depth < b.first->depth;
        return a.second < b.second;
    });
    for (std::size_t i = 0; i < _cameras.size(); ++i)
        _cameras[i] = _cameraOrder[i].first;
    // While the number of cameras stays the same, each pass object survives with the capacity of
    // its lists; BeginPass empties the contents.
    passes.resize(_cameras.size());
    for (std::size_t i = 0; i < _cameras.size(); ++i)
        BuildPass(*_cameras[i], passes[i], stats);
    stats.passes = static_cast<int>(passes.size());
}

// The order matters. BeginPass sets the matrices the culling needs and empties the scratch lists,
// and particles must be added before Sort because they are ordered together with the sprites.
// BatchPass joins only neighbours, so it has to see the sorted lists.
void FrameBuilder::BuildPass(const Camera& camera, CameraPass& pass, FrameStats& stats) {
    BeginPass(camera, pass);
    Collect(camera, pass, stats);
    AddShadows(camera, pass, stats);
    AddParticles(camera, pass, pass.projection * pass.view);
    Sort(pass);
    BatchPass(pass, stats);
}

void FrameBuilder::BeginPass(const Camera& camera, CameraPass& pass) {
    pass.Clear();
    pass.camera = &camera;
    const auto target = camera.targetTexture();
    // The pass holds a plain pointer; the camera's own shared pointer keeps the texture alive, so
    // the pass must not outlive a change of the camera's target.
    pass.target = target.get();
    pass.viewport = camera.pixelRect();
    pass.clear = camera.clearFlags;
    pass.background = camera.backgroundColor;
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.cameraPosition = camera.GetTransform().position();
    pass.fogColor = camera.fogColor;
    pass.fogStart = camera.fogStart;
    pass.fogEnd = camera.fogEnd;
    pass.sunDirection = RenderSettings::sunDirection();
    pass.sunColor = RenderSettings::sunColor();

    // Room for a draw or two of every enabled renderer before the walk, so
    // that objects coming into view in play never grow the lists.
    const std::size_t renderers = RendererComponent::Active().size();
    ReserveCapacity(pass.opaque, 2 * renderers);
    ReserveCapacity(pass.transparent, 2 * renderers);
    ReserveCapacity(pass.instances, 2 * renderers);
    ReserveCapacity(pass.opaqueBatches, 2 * renderers);
    ReserveCapacity(pass.transparentBatches, 2 * renderers);
    ReserveCapacity(pass.materials, 4 * renderers);
    // A sprite or a particle system adds at most one source, and a source opens at most one quad
    // batch, so this bound covers both lists.
    ReserveCapacity(_quadSources, renderers + _particleSystems.size());
    ReserveCapacity(pass.quadBatches, renderers + _particleSystems.size());
    ReserveCapacity(_scratchQuads, 4 * renderers);
    _quadSources.clear();
    _scratchQuads.clear();
}

void FrameBuilder::Collect(const Camera& camera, CameraPass& pass, FrameStats& stats) {
    const Frustum frustum(pass.projection * pass.view);
    const Vec3 forward = camera.GetTransform().forward();
    for (RendererComponent* renderer : RendererComponent::Active()) {
        // Particle renderers are passed over here because AddParticles walks the systems
        // themselves, including those that have no renderer component.
        const RendererComponent::Kind kind = renderer->kind();
        if (!InMask(renderer->layer, camera.cullingMask) || kind == RendererComponent::Kind::Particles)
            continue;
        const glm::mat4 model = renderer->GetTransform().localToWorldMatrix();
        // True means "not culled" rather than "drawn": a renderer with nothing to show also
        // returns true, so the culled count holds just what the frustum rejected.
        const bool seen =
            kind == RendererComponent::Kind::Sprite
                ? CollectSprite(static_cast<const SpriteRenderer&>(*renderer), model, frustum, forward, pass)
                : CollectMesh(*renderer, model, frustum, forward, pass, stats);
        if (!seen)
            ++stats.culled;
    }
}

bool FrameBuilder::CollectSprite(const SpriteRenderer& sprite, const glm::mat4& model, const Frustum& frustum,
                                 const Vec3& forward, CameraPass& pass) {
    const Sprite* s = sprite.sprite().get();
    if (!s || sprite.color.a <= 0)
        return true;
    const Vec2 size = s->worldSize();
    // The pivot is a fraction of the size and lands on the object's origin. A 2 by 1 sprite with
    // pivot (0.5, 0) spans (-1, 0) to (1, 1).
    const Vec2 lo = -s->pivot() * size;
    const Vec2 hi = lo + size;
    const Vec3 centre = Vec3(model * Vec4((lo + hi) * 0.5f, 0, 1));
    // Half the diagonal reaches the corners from the centre, whichever way the sprite is turned.
    if (!frustum.Sees(centre, glm::length(size) * 0.5f * MaxScale(model)))
        return false;
    Vec4 uv = s->uv();
    // Mirroring swaps texture coordinates and leaves the corners alone, so the sprite keeps its
    // place and its winding.
    if (sprite.flipX)
        std::swap(uv.x, uv.z);
    if (sprite.flipY)
        std::swap(uv.y, uv.w);
    const std::uint32_t colour = PackColor(sprite.color);
    const auto first = static_cast<std::uint32_t>(_scratchQuads.size() / 4);
    const Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int k = 0; k < 4; ++k)
        _scratchQuads.push_back({Vec3(model * Vec4(corners[k], 0, 1)), uvs[k], colour});
    // Distance is measured along the camera's forward axis, not in a straight line, so sprites on
    // one plane facing the camera tie however far to the side they stand.
    _quadSources.push_back({&sprite, sprite.sortingOrder, glm::dot(centre - pass.cameraPosition, forward),
                            first, 1, s->texture().get()});
    return true;
}

bool FrameBuilder::CollectMesh(const RendererComponent& renderer, const glm::mat4& model,
                               const Frustum& frustum, const Vec3& forward, CameraPass& pass,
                               FrameStats& stats) {
    const Mesh* mesh = nullptr;
    MeshDeform deform;
    if (renderer.kind() == RendererComponent::Kind::Mesh) {
        mesh = static_cast<const MeshRenderer&>(renderer).DrawnMesh();
    } else {
        const auto& skinned = static_cast<const SkinnedMeshRenderer&>(renderer);
        mesh = skinned.sharedMesh().get();
        // Held below 1 so that some thickness is left along the squash axis.
        deform.squash = std::clamp(skinned.squash(), 0.0f, 0.95f);
        deform.bulge = skinned.bulge;
        // Normalising a zero axis would yield NaN, so a near-zero one falls back to the y axis.
        deform.axis =
            glm::length(skinned.squashAxis) > 1e-6f ? glm::normalize(skinned.squashAxis) : Vec3(0, 1, 0);
    }
    if (!mesh || mesh->indices().empty())
        return true;
    const Vec3 localCentre = (mesh->boundsMin() + mesh->boundsMax()) * 0.5f;
    // Bulging pushes the mesh outside its stored bounds, so the radius grows with it: squash 0.5
    // and bulge 0.4 give a factor of 1.2. A negative bulge does not shrink the radius.
    const float radius = glm::length(mesh->boundsMax() - mesh->boundsMin()) * 0.5f * MaxScale(model) *
                         (1.0f + deform.squash * std::max(deform.bulge, 0.0f));
    const Vec3 centre = Vec3(model * Vec4(localCentre, 1));
    if (!frustum.Sees(centre, radius))
        return false;
    const float distance = glm::dot(centre - pass.cameraPosition, forward);
    // A template for this renderer's draws: both paths below fill in the index range and material
    // and push copies.
    MeshDraw draw{mesh, 0, 0, nullptr, 0, 1, false, model, deform, distance, renderer.sortingOrder};
    if (DrawsWhole(renderer, *mesh)) {
        draw.material = renderer.MaterialForSlot(0);
        // Taken before the colours are pushed, so it points at the first of them. With 5 entries
        // present, a mesh of 3 slots gets index 5 and count 3, and the next draw starts at 8.
        draw.materialIndex = static_cast<std::uint32_t>(pass.materials.size());
        draw.materialCount = static_cast<std::uint32_t>(mesh->subMeshCount());
        draw.wholeMesh = true;
        draw.indexCount = static_cast<std::uint32_t>(mesh->indices().size());
        // DrawsWhole has already found a material in every slot, so the pointer needs no check
        // here.
        for (int slot = 0; slot < mesh->subMeshCount(); ++slot)
            pass.materials.push_back(renderer.MaterialForSlot(slot)->Shaded());
        (draw.material->transparent() ? pass.transparent : pass.opaque).push_back(draw);
        stats.triangles += draw.indexCount / 3;
        return true;
    }
    for (int slot = 0; slot < mesh->subMeshCount(); ++slot) {
        const SubMesh& sub = mesh->subMeshes()[static_cast<std::size_t>(slot)];
        const Material* material = renderer.MaterialForSlot(slot);
        // A skipped slot adds neither a draw nor a colour entry, which keeps `materialIndex` in
        // step with the list.
        if (sub.indexCount == 0 || !material)
            continue;
        draw.indexStart = sub.indexStart;
        draw.indexCount = sub.indexCount;
        draw.material = material;
        draw.materialIndex = static_cast<std::uint32_t>(pass.materials.size());
        pass.materials.push_back(material->Shaded());
        (material->transparent() ? pass.transparent : pass.opaque).push_back(draw);
        stats.triangles += sub.indexCount / 3;
    }
    return true;
}

void FrameBuilder::Sort(CameraPass& pass) {
    // Opaque: by sorting order (a backdrop drawn last is filled only where
    // nothing covers it), then by what a batch shares: program, texture and
    // index range of a mesh. Textures and meshes go by the order they were
    // made and the last tie by the order the renderers were met (each draw's
    // first colour entry), never by address: draws that meet at one depth
    // show whichever comes first, so the pictures must not follow the heap.
    std::sort(pass.opaque.begin(), pass.opaque.end(), [&pass](const MeshDraw& a, const MeshDraw& b) {
        if (a.order != b.order)
            return a.order < b.order;
        if (a.material->shader() != b.material->shader())
            return a.material->shader() < b.material->shader();
        const Texture* ta = a.material->mainTexture().get();
        const Texture* tb = b.material->mainTexture().get();
        // Draws without a texture count as 0 for the ordering.
        if (ta != tb)
            return (ta ? ta->creationOrder() : 0) < (tb ? tb->creationOrder() : 0);
        if (a.mesh != b.mesh)
            return a.mesh->creationOrder() < b.mesh->creationOrder();
        if (a.indexStart != b.indexStart)
            return a.indexStart < b.indexStart;
        if (a.indexCount != b.indexCount)
            return a.indexCount < b.indexCount;
        if (a.wholeMesh != b.wholeMesh)
            return a.wholeMesh < b.wholeMesh;
        // Alike colours next to each other, so that they share a batch.
        const int colors =
            CompareColors(pass, a.materialIndex, a.materialCount, b.materialIndex, b.materialCount);
        if (colors != 0)
            return colors < 0;
        // Every draw pushed at least one colour entry of its own, so this index is unique and no
        // two draws ever compare equal.
        return a.materialIndex < b.materialIndex;
    });
    // Blended: far to near, ties in the order the renderers were met; a batch
    // only joins neighbours in that order.
    std::sort(pass.transparent.begin(), pass.transparent.end(), [](const MeshDraw& a, const MeshDraw& b) {
        // Only depth decides here: a renderer's sorting order has no effect among blended meshes.
        if (a.distance != b.distance)
            return a.distance > b.distance;
        return a.materialIndex < b.materialIndex;
    });
    // World quads: by sorting order, then far to near.
    std::sort(_quadSources.begin(), _quadSources.end(),
              [](const SortedQuadSource& a, const SortedQuadSource& b) {
                  if (a.sortingOrder != b.sortingOrder)
                      return a.sortingOrder < b.sortingOrder;
                  if (a.distance != b.distance)
                      return a.distance > b.distance;
                  // Sources are never empty, so their first quads differ and the tie is settled in
                  // the order they were collected.
                  return a.firstQuad < b.firstQuad;
              });
}

void FrameBuilder::BatchPass(CameraPass& pass, FrameStats& stats) {
    // Opaque goes first because both calls append to the same instance list, which must hold the
    // opaque instances ahead of the blended ones.
    Batch(pass, pass.opaque, pass.opaqueBatches);
    Batch(pass, pass.transparent, pass.transparentBatches);
    const auto batches = static_cast<int>(pass.opaqueBatches.size() + pass.transparentBatches.size());
    stats.meshDraws += static_cast<int>(pass.opaque.size() + pass.transparent.size());
    stats.meshBatches += batches;
    stats.drawCalls += batches;

    // Consecutive world quads of one texture batch.
    ReserveCapacity(pass.quads, _scratchQuads.capacity());
    for (const SortedQuadSource& src : _quadSources) {
        // Read before the copy, so it is where this source's quads begin in the pass. Sources with
        // textures A, A, B and 1, 10, 1 quads give two batches: A from quad 0 with 11 quads, and B
        // from quad 11 with 1.
        const auto first = static_cast<std::uint32_t>(pass.quads.size() / 4);
        const auto from = _scratchQuads.begin() + static_cast<std::ptrdiff_t>(src.firstQuad) * 4;
        pass.quads.insert(pass.quads.end(), from, from + static_cast<std::ptrdiff_t>(src.quadCount) * 4);
        if (!pass.quadBatches.empty() && pass.quadBatches.back().texture == src.texture)
            pass.quadBatches.back().quadCount += src.quadCount;
        else
            pass.quadBatches.push_back({src.texture, first, src.quadCount});
    }
    stats.worldQuads += static_cast<int>(pass.quads.size() / 4);
    stats.drawCalls += static_cast<int>(pass.quadBatches.size());
}

int FrameBuilder::CompareColors(const CameraPass& pass, std::uint32_t a, std::uint32_t aCount,
                                std::uint32_t b, std::uint32_t bCount) {
    // Different counts settle it before any bytes are read, so the comparison below stays within
    // both ranges.
    if (aCount != bCount)
        return aCount < bCount ? -1 : 1;
    // The byte order has no meaning as colour; it only has to be consistent, so that equal sets
    // end up side by side in Sort and yield 0 in Batch.
    return std::memcmp(&pass.materials[a], &pass.materials[b], aCount * sizeof(ShadedColors));
}

// One call can bind just one program and one texture, so all slots must agree on both and on
// blending; only their colours may differ. A mesh with a single sub-mesh gains nothing from this
// path, and one with an empty material slot is left to the per-slot path, which skips that slot.
bool FrameBuilder::DrawsWhole(const RendererComponent& renderer, const Mesh& mesh) {
    if (mesh.subMeshCount() < 2 || mesh.subMeshCount() > MESH_SLOTS || !mesh.slotsApart())
        return false;
    const Material* first = renderer.MaterialForSlot(0);
    if (!first)
        return false;
    for (int slot = 1; slot < mesh.subMeshCount(); ++slot) {
        const Material* m = renderer.MaterialForSlot(slot);
        if (!m || m->shader() != first->shader() || m->mainTexture() != first->mainTexture() ||
            m->transparent() != first->transparent())
            return false;
    }
    return true;
}

// Compares each draw with the last batch alone. Draws M, M, N, M become three batches starting at
// instances 0, 2 and 3 when the list begins empty; the last M cannot rejoin the first two, since a
// batch covers one unbroken run of instances.
void FrameBuilder::Batch(CameraPass& pass, const std::vector<MeshDraw>& draws,
                         std::vector<MeshBatch>& batches) {
    for (const MeshDraw& d : draws) {
        // Counted over the whole pass, so blended batches continue after the opaque instances.
        const auto index = static_cast<std::uint32_t>(pass.instances.size());
        pass.instances.push_back({d.model, Vec4(d.deform.axis, d.deform.squash), d.deform.bulge});
        const ShaderKind shader = d.material->shader();
        const Texture* texture = d.material->mainTexture().get();
        if (!batches.empty()) {
            MeshBatch& b = batches.back();
            if (b.mesh == d.mesh && b.indexStart == d.indexStart && b.indexCount == d.indexCount &&
                b.shader == shader && b.texture == texture && b.wholeMesh == d.wholeMesh &&
                CompareColors(pass, b.firstMaterial, b.materialCount, d.materialIndex, d.materialCount) ==
                    0) {
                // The batch keeps the first draw's colour entries. They are byte for byte the same
                // as this draw's, so nothing needs to be added.
                ++b.instanceCount;
                continue;
            }
        }
        batches.push_back({d.mesh, d.indexStart, d.indexCount, shader, texture, d.wholeMesh, index, 1,
                           d.materialIndex, d.materialCount});
    }
}

void FrameBuilder::AddShadows(const Camera& camera, CameraPass& pass, FrameStats& stats) {
    if (BlobShadow::Active().empty())
        return;
    ReserveCapacity(pass.shadows, 4 * BlobShadow::Active().size());
    const Frustum frustum(pass.projection * pass.view);
    for (const BlobShadow* shadow : BlobShadow::Active()) {
        if (!InMask(shadow->layer, camera.cullingMask))
            continue;
        const BlobShadow::Placement p = shadow->Place();
        // A fully faded shadow is dropped before the frustum test, so it does not count as culled.
        if (p.opacity <= 0)
            continue;
        // The sum of the half-axis lengths is never less than the distance to a corner: half-axes
        // of 3 and 4 at right angles put the corner at 5, and the radius is 7.
        if (!frustum.Sees(p.centre, glm::length(p.halfX) + glm::length(p.halfZ))) {
            ++stats.culled;
            continue;
        }
        const std::uint32_t colour = PackColor(Color(0.05f, 0.07f, 0.15f, p.opacity));
        // Corners run around the quad in the same order as the sprites' corners, with texture
        // coordinates from 0 to 1 across it.
        pass.shadows.push_back({p.centre - p.halfX - p.halfZ, {0, 0}, colour});
        pass.shadows.push_back({p.centre + p.halfX - p.halfZ, {1, 0}, colour});
        pass.shadows.push_back({p.centre + p.halfX + p.halfZ, {1, 1}, colour});
        pass.shadows.push_back({p.centre - p.halfX + p.halfZ, {0, 1}, colour});
    }
    if (pass.shadows.empty())
        return;
    stats.shadows += static_cast<int>(pass.shadows.size() / 4);
    // Counted once however many shadows there are, as they all go out together. The early return
    // above keeps a pass without visible shadows from counting a call.
    ++stats.drawCalls;
}

void FrameBuilder::AddParticles(const Camera& camera, CameraPass& pass, const glm::mat4& viewProjection) {
    const Frustum frustum(viewProjection);
    const Quat rotation = camera.GetTransform().rotation();
    // Half-unit vectors along the camera's axes: scaled by a particle's size they reach from its
    // centre to its edges, so size 2 gives a quad 2 units wide that faces the camera.
    const Vec3 right = rotation * Vec3(0.5f, 0, 0);
    const Vec3 up = rotation * Vec3(0, 0.5f, 0);
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    for (const ParticleSystem* system : _particleSystems) {
        const auto* look = system->GetComponent<ParticleSystemRenderer>();
        // A disabled renderer component hides the system, whereas a missing one does not: the
        // system is then drawn on layer 0 with sorting order 0 and the default sprite.
        if (look && !look->isActiveAndEnabled())
            continue;
        if (!InMask(look ? look->layer : 0, camera.cullingMask))
            continue;
        // Loaded when a system first gets this far, then kept for later cameras and frames.
        if (!_defaultParticle)
            _defaultParticle = Sprite::Load("shape:softDot");
        // Room for all the particles the system may hold, here and in the
        // pass, so that a burst growing in play takes none.
        const std::size_t most =
            _scratchQuads.size() + 4 * static_cast<std::size_t>(std::max(system->maxParticles, 0));
        // Covers the scratch list; BatchPass later gives the pass's quads the same capacity.
        ReserveCapacity(_scratchQuads, most);
        const Sprite* sprite = look && look->sprite() ? look->sprite().get() : _defaultParticle.get();
        const Vec4 uv = sprite ? sprite->uv() : Vec4(0, 0, 1, 1);
        const auto first = static_cast<std::uint32_t>(_scratchQuads.size() / 4);
        Vec3 centre(0);
        for (const ParticleView& p : system->Particles()) {
            // The corner of a quad lies about 0.71 of its size from the centre, so using the full
            // size as radius leaves a margin. Particles dropped here are not added to the culled
            // count.
            if (!frustum.Sees(p.position, p.size))
                continue;
            const std::uint32_t colour = PackColor(p.color);
            const Vec3 r = right * p.size;
            const Vec3 u = up * p.size;
            _scratchQuads.push_back({p.position - r - u, {uv.x, uv.y}, colour});
            _scratchQuads.push_back({p.position + r - u, {uv.z, uv.y}, colour});
            _scratchQuads.push_back({p.position + r + u, {uv.z, uv.w}, colour});
            _scratchQuads.push_back({p.position - r + u, {uv.x, uv.w}, colour});
            centre += p.position;
        }
        const auto count = static_cast<std::uint32_t>(_scratchQuads.size() / 4) - first;
        // With no visible particle there is no mean position to divide out and no source to add.
        if (count == 0)
            continue;
        centre /= static_cast<float>(count);
        // The whole system sorts as one item at the mean depth of its visible particles, which
        // themselves stay in the order the system lists them.
        _quadSources.push_back({system, look ? look->sortingOrder : 0,
                                glm::dot(centre - pass.cameraPosition, forward), first, count,
                                sprite ? sprite->texture().get() : nullptr});
    }
}

} // namespace engine
