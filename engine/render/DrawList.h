#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace engine {

// What the frame builder hands a backend: plain data, rebuilt every frame,
// with capacity kept between frames so a steady scene allocates nothing.

// Squash-and-bulge deformation of a skinned mesh (none when squash is 0).
struct MeshDeform {
    Vec3 axis{0, 1, 0};
    float squash = 0;
    float bulge = 0;
};

// One sub-mesh of one renderer, or all of its mesh when every slot draws
// with the same program and texture and no vertex serves two slots.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
    const Material* material = nullptr; // the first slot's, for the program and texture
    // Its colours in the pass's `materials`: one entry, or one per slot when drawn whole.
    std::uint32_t materialIndex = 0;
    std::uint32_t materialCount = 1;
    bool wholeMesh = false;
    glm::mat4 model{1.0f};
    MeshDeform deform;
    float distance = 0; // from the camera, for sorting
    int order = 0;      // the renderer's sorting order: higher draws later
};

// Where one instance of a mesh batch stands and how it is squashed.
struct MeshInstance {
    glm::mat4 model{1.0f};
    Vec4 deform{0, 1, 0, 0}; // squash axis xyz, squash w
    float bulge = 0;
};

// Consecutive draws of one index range of a mesh with one program, one
// texture and the same colours (most objects carry a material copy of their
// own, mostly alike): a single instanced call over instances firstInstance
// .. +instanceCount, its colours the pass's materials firstMaterial .. +materialCount.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
    ShaderKind shader = ShaderKind::Toon;
    const Texture* texture = nullptr;
    bool wholeMesh = false; // one colour set per slot, each vertex taking its slot's
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    std::uint32_t firstMaterial = 0;
    std::uint32_t materialCount = 1;
};

// Slots of a mesh drawn whole in one call, at most.
constexpr int MESH_SLOTS = 8;

// A vertex of a world-space quad (sprites and particles): unlit, blended.
struct QuadVertex {
    Vec3 position{0};
    Vec2 uv{0};
    std::uint32_t color = 0xffffffff; // RGBA8, red in the low byte
};

// Consecutive quads sharing a texture (null = plain colour).
struct QuadBatch {
    const Texture* texture = nullptr;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

// Everything one camera draws.
struct CameraPass {
    const Camera* camera = nullptr;
    const RenderTexture* target = nullptr; // null: the screen
    Vec4 viewport{0};                      // pixels: x, y, width, height
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    Color background{0};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vec3 cameraPosition{0};
    Color fogColor{0};
    float fogStart = 0;
    float fogEnd = 0;
    Vec3 sunDirection{0, -1, 0};
    Color sunColor{1};
    // The pass's sub-mesh draws, sorted: opaque by sorting order and state,
    // blended far to near.
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    // What the backend submits for them: one instance per draw, in the order
    // above, and the batches over them (a blended batch only joins draws that
    // are neighbours in the far-to-near order).
    std::vector<MeshInstance> instances;
    // The colours of the draws: one entry per draw, one per slot for a mesh drawn whole.
    std::vector<ShadedColors> materials;
    std::vector<MeshBatch> opaqueBatches;
    std::vector<MeshBatch> transparentBatches;
    std::vector<QuadVertex> quads; // 4 vertices per quad
    std::vector<QuadBatch> quadBatches;
    // Contact shadows on the ground, 4 vertices each (the ellipse fills its
    // quad): drawn in one call after the opaque draws, fading into the fog.
    std::vector<QuadVertex> shadows;

    void Clear();
};

// A vertex of the 2D interface, in screen pixels (y up). One shader draws
// every element; the extra attributes say what to draw inside the quad.
struct OverlayVertex {
    Vec2 position{0};
    Vec2 uv{0};
    std::uint32_t color = 0xffffffff; // RGBA8, red in the low byte
    // Position inside the element relative to its centre, in pixels.
    Vec2 local{0};
    // Half width, half height, corner radius (pixels), kind (see OverlayKind).
    Vec4 shape{0};
    // Fill method, amount 0 to 1, origin, clockwise (see the UI's Image).
    Vec4 fill{0};
    // Shine sweep: position 0 to 1, width, strength, softness.
    Vec4 shine{0};
};

// What the interface shader draws for a quad.
enum class OverlayKind {
    Texture = 0,     // the texture's colour times the vertex colour
    RoundedRect = 1, // an anti-aliased rounded rectangle (radius 0: a rectangle)
    Ellipse = 2,     // an anti-aliased ellipse filling the quad
    Glyph = 3,       // the texture's alpha as coverage (text)
};

// Consecutive interface quads sharing a texture (null: shapes only).
struct OverlayBatch {
    const Texture* texture = nullptr;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

// The interface of one frame, in drawing order.
struct OverlayList {
    std::vector<OverlayVertex> vertices; // 4 per quad: bottom-left, bottom-right, top-right, top-left
    std::vector<OverlayBatch> batches;

    // Appends a quad; batches with the previous quad when the texture allows.
    void AddQuad(const Texture* texture, bool needsTexture, const OverlayVertex (&corners)[4]);
    std::uint32_t quadCount() const { return static_cast<std::uint32_t>(vertices.size() / 4); }
    void Clear();
};

// What the last frame submitted (identical for the GL and the null backend).
struct FrameStats {
    int passes = 0;
    int drawCalls = 0;
    int meshDraws = 0;   // sub-mesh draws (instances)
    int meshBatches = 0; // the draw calls they took
    int overlayBatches = 0;
    std::size_t triangles = 0;
    int worldQuads = 0;
    int shadows = 0;
    int overlayQuads = 0;
    int culled = 0;
    // Wall time of the renderer's frame on this thread: building the lists
    // (scene walk, sorting, the interface) and handing them to the backend
    // (on a software rasteriser that includes the vertex work). Timings,
    // unlike the counts above, differ between backends.
    float buildMicroseconds = 0;
    float submitMicroseconds = 0;
};

// RGBA8 of a colour, red in the low byte.
std::uint32_t PackColor(const Color& c);

} // namespace engine
