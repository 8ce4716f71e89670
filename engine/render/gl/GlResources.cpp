/*
 * Keeps the GL objects behind meshes and textures in one table of slots, indexed by the number
 * each CPU resource stores in its GPU handle. A lookup asks the handle for its slot under this
 * table's generation and, on a miss, takes a slot, creates the GL objects and assigns the slot
 * back to the handle. When a handle is released, a static callback finds the live table through a
 * file-level pointer and frees the slot for reuse. The constructor, the lookups and the destructor
 * issue GL calls, so they need the context current.
 */
#include "engine/render/gl/GlResources.h"

#include "engine/core/Rgba.h"

#include <cstddef>

namespace engine::gl {
namespace {
// The GL formats of a texture's pixels: one-channel textures (text) upload
// as alpha, which ES 3 and WebGL 2 sample as black with that alpha.
struct UploadFormat {
    // Signed because glTexImage2D takes its internal format as a GLint and its pixel format as a
    // GLenum.
    GLint internal;
    GLenum format;
};
UploadFormat FormatOf(const Texture& texture) {
    if (texture.format() == TextureFormat::Alpha8)
        return {GL_ALPHA, GL_ALPHA};
    return {GL_RGBA8, GL_RGBA};
}

// The releaser is a static function without a table of its own, so it reaches the current one
// through this; null while there is none.
GlResources* g_live = nullptr;
// Counted up before use, so the first table gets 1 and a table made later gets a different number,
// under which handles from the earlier one do not match.
std::uint32_t g_generations = 0;
} // namespace

GlResources::GlResources() : _generation(++g_generations) {
    _slots.resize(1); // slot 0 means "not uploaded"
    g_live = this;
    GpuHandle::SetReleaser(&GlResources::Release);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only level 0 the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    // Starts at 1 because slot 0 never holds objects. FreeSlot leaves the size of the vector
    // alone, so the loop can call it.
    for (std::uint32_t i = 1; i < _slots.size(); ++i)
        if (_slots[i].used)
            FreeSlot(i);
    glDeleteTextures(1, &_white);
    // If a newer table has already registered itself, the pointer and the releaser belong to that
    // one and must stay.
    if (g_live == this) {
        g_live = nullptr;
        GpuHandle::SetReleaser(nullptr);
    }
}

void GlResources::Release(std::uint32_t slot, std::uint32_t generation) {
    // Handles of an earlier context point at objects that died with it.
    if (g_live && g_live->_generation == generation && slot < g_live->_slots.size() &&
        g_live->_slots[slot].used)
        g_live->FreeSlot(slot);
}

// Reuses the slot freed last, else appends: with slots 1 to 3 taken and none free, the new one is
// 4. Appending may move the vector's storage, so references into the slots must be taken after
// this call, as the callers do.
std::uint32_t GlResources::NewSlot() {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[slot] = Slot{};
    _slots[slot].used = true;
    return slot;
}

void GlResources::FreeSlot(std::uint32_t slot) {
    Slot& s = _slots[slot];
    // MeshOf makes the vertex array and its three buffers together, so the one name stands for all
    // four.
    if (s.mesh.vao) {
        glDeleteVertexArrays(1, &s.mesh.vao);
        glDeleteBuffers(1, &s.mesh.vbo);
        glDeleteBuffers(1, &s.mesh.ibo);
        glDeleteBuffers(1, &s.mesh.slots);
    }
    if (s.texture.texture)
        glDeleteTextures(1, &s.texture.texture);
    if (s.texture.framebuffer)
        glDeleteFramebuffers(1, &s.texture.framebuffer);
    if (s.texture.depth)
        glDeleteRenderbuffers(1, &s.texture.depth);
    // Clears the used flag, so a second release of this slot is ignored, and zeroes the size, so
    // its next texture allocates fresh storage.
    s = Slot{};
    _free.push_back(slot);
}

const GpuMesh& GlResources::MeshOf(const Mesh& mesh) {
    if (std::uint32_t slot = mesh.gpu().Slot(_generation))
        return _slots[slot].mesh;
    const std::uint32_t slot = NewSlot();
    mesh.gpu().Assign(slot, _generation);
    GpuMesh& g = _slots[slot].mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // Bound before the index buffer, because the vertex array records the element buffer binding.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &g.slots);
    // Each attribute pointer captures the array buffer bound at that moment, so locations 0 to 2
    // keep the vertex buffer while location 3 reads this one.
    glBindBuffer(GL_ARRAY_BUFFER, g.slots);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertexSlots().size()),
                 mesh.vertexSlots().data(), GL_STATIC_DRAW);
    // Location 3 of the mesh vertex shader; the instance attributes are set per draw.
    glEnableVertexAttribArray(3);
    // Not normalised: byte 3 reaches the shader as 3.0, which it turns into colour index 15 (five
    // vectors per slot).
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, nullptr);
    glBindVertexArray(0);
    return g;
}

GLuint GlResources::TextureOf(const Texture& texture) {
    if (texture.isRenderTarget())
        return TargetOf(static_cast<const RenderTexture&>(texture)).texture;
    std::uint32_t slot = texture.gpu().Slot(_generation);
    if (slot && texture.gpu().uploadedVersion == texture.version())
        return _slots[slot].texture.texture;
    const auto [dirtyBegin, dirtyEnd] = texture.TakeDirtyRows();
    // A partial upload needs storage of the same size already in place. The end row is exclusive:
    // rows 10 to 14 upload four rows at offset 10.
    if (slot && _slots[slot].texture.width == texture.width() &&
        _slots[slot].texture.height == texture.height() && dirtyEnd > dirtyBegin) {
        // Only the rows written since the last upload.
        glBindTexture(GL_TEXTURE_2D, _slots[slot].texture.texture);
        // Rows are tightly packed: a one-channel texture 5 pixels wide has 5 bytes per row, where
        // the default alignment of 4 would step 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyBegin, texture.width(), dirtyEnd - dirtyBegin,
                        FormatOf(texture).format, GL_UNSIGNED_BYTE,
                        texture.pixels().data() + PixelIndex(0, dirtyBegin, texture.width()) *
                                                      static_cast<std::size_t>(texture.bytesPerPixel()));
        texture.gpu().uploadedVersion = texture.version();
        return _slots[slot].texture.texture;
    }
    if (!slot) {
        slot = NewSlot();
        texture.gpu().Assign(slot, _generation);
        glGenTextures(1, &_slots[slot].texture.texture);
    }
    GpuTexture& g = _slots[slot].texture;
    const UploadFormat upload = FormatOf(texture);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new slot has size 0 by 0, so its first upload allocates storage; later full uploads of the
    // same size only overwrite it.
    if (g.width == texture.width() && g.height == texture.height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), upload.format,
                        GL_UNSIGNED_BYTE, texture.pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, upload.internal, texture.width(), texture.height(), 0, upload.format,
                     GL_UNSIGNED_BYTE, texture.pixels().data());
    g.width = texture.width();
    g.height = texture.height();
    const GLint filter = texture.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.gpu().uploadedVersion = texture.version();
    return g.texture;
}

const GpuTexture& GlResources::TargetOf(const RenderTexture& texture) {
    if (std::uint32_t slot = texture.gpu().Slot(_generation))
        return _slots[slot].texture;
    const std::uint32_t slot = NewSlot();
    texture.gpu().Assign(slot, _generation);
    GpuTexture& g = _slots[slot].texture;
    g.width = texture.width();
    g.height = texture.height();
    glGenTextures(1, &g.texture);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    // Null data allocates the storage but leaves its contents undefined until the clear below.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &g.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
    glGenFramebuffers(1, &g.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    // Start transparent so an image showing it before its camera ran shows nothing.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Leaves the default framebuffer bound, not the one bound before, so the first use of a render
    // texture changes the caller's draw target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return g;
}

} // namespace engine::gl
