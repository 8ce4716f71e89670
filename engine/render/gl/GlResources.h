#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <cstdint>
#include <vector>

namespace engine::gl {

// A mesh on the GPU.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLuint slots = 0; // the material slot of each vertex (one byte each)
};

// A texture on the GPU; render textures also have a framebuffer and depth.
struct GpuTexture {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

// The GPU copies of meshes and textures, made on first use and freed when
// their CPU resource dies (through GpuHandle) or when this table is
// destroyed with the context. One table exists while the GL backend runs.
class GlResources {
public:
    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    const GpuMesh& MeshOf(const Mesh& mesh);
    // Uploads on first use and again after the pixels changed.
    GLuint TextureOf(const Texture& texture);
    // The framebuffer of a render texture.
    const GpuTexture& TargetOf(const RenderTexture& texture);
    // A 1×1 white texture for untextured draws.
    GLuint white() const { return _white; }

private:
    struct Slot {
        bool used = false;
        GpuMesh mesh;
        GpuTexture texture;
    };

    std::uint32_t NewSlot();
    void FreeSlot(std::uint32_t slot);
    static void Release(std::uint32_t slot, std::uint32_t generation);

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::uint32_t _generation;
    GLuint _white = 0;
};

} // namespace engine::gl
