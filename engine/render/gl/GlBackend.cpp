/*
 * Renders a frame from lists of batches: BeginFrame binds and clears the multisampled framebuffer,
 * DrawPass draws one camera's meshes, shadows and quads, DrawOverlay goes on top, and EndFrame
 * resolves the result and copies it to the display. Mesh instances sit in one buffer refilled per
 * pass; shadows, world quads and overlay quads share one growing index buffer. The methods pass GL
 * state on to each other, so depth mask, culling and scissor test must be left as the next one
 * expects. The GL context has to be current throughout, destruction included.
 */
#include "engine/render/gl/GlBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {
// Coverage 0.5 drawn over 0.5 gives alpha 0.5 + 0.5 * 0.5 = 0.75; with GL_SRC_ALPHA as the source
// factor for alpha too, it would stay at 0.5.
void SetStandardBlend() {
    // Colour blends over what is there; alpha accumulates coverage, so render
    // textures keep a correct alpha for the interface to blend them.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
} // namespace

// When Init fails, the half-built backend is destroyed on return; handles not yet generated are
// still 0, which the glDelete calls ignore.
std::unique_ptr<GlBackend> GlBackend::Create(int samples, std::string& error) {
    std::unique_ptr<GlBackend> backend(new GlBackend());
    if (!backend->Init(samples, error))
        return nullptr;
    return backend;
}

// glGetString returns null on failure, and a std::string must not be built from null.
std::string GlBackend::RendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// Looks for fragments rather than whole names, so extra details around them do not matter. The
// characters pass through unsigned char because tolower is undefined for other negative values.
bool GlBackend::IsSoftware(const std::string& rendererName) {
    std::string lower = rendererName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swiftshader", "software"})
        if (lower.find(word) != std::string::npos)
            return true;
    return false;
}

// Builds one mesh program and looks up its uniforms. The list fills MeshUniforms by position, so
// it must follow the member order there. A uniform the program lacks gets -1, which the glUniform
// calls ignore; that lets UseMeshProgram set the same values on lit and unlit programs.
bool GlBackend::BuildMeshProgram(MeshProgram& mesh, bool wholeMesh, const char* fragment,
                                 std::string& error) {
    if (!mesh.program.Build(MeshShaderSource(wholeMesh, false, MESH_VERTEX).c_str(),
                            MeshShaderSource(wholeMesh, true, fragment).c_str(), error))
        return false;
    const GLuint m = mesh.program.id();
    mesh.u = {glGetUniformLocation(m, "uViewProjection"), glGetUniformLocation(m, "uColors"),
              glGetUniformLocation(m, "uHasTexture"),     glGetUniformLocation(m, "uTexture"),
              glGetUniformLocation(m, "uSunDirection"),   glGetUniformLocation(m, "uSunColor"),
              glGetUniformLocation(m, "uCameraPosition"), glGetUniformLocation(m, "uFogColor"),
              glGetUniformLocation(m, "uFogRange")};
    return true;
}

// The programs come first, so a shader that does not build ends Init before any buffer exists.
// After that the vertex layouts are recorded once, and the draw methods only rebind them.
bool GlBackend::Init(int samples, std::string& error) {
    if (!BuildMeshProgram(_toon, false, MESH_FRAGMENT, error) ||
        !BuildMeshProgram(_unlit, false, MESH_UNLIT_FRAGMENT, error) ||
        !BuildMeshProgram(_toonWhole, true, MESH_FRAGMENT, error) ||
        !BuildMeshProgram(_unlitWhole, true, MESH_UNLIT_FRAGMENT, error) ||
        !_quad.Build(QUAD_VERTEX, QUAD_FRAGMENT, error) ||
        !_shadow.Build(QUAD_VERTEX, SHADOW_FRAGMENT, error) ||
        !_overlay.Build(OVERLAY_VERTEX, OVERLAY_FRAGMENT, error))
        return false;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a limit of 4, a request for 8 gives 4 and a request for 0 gives 1. The inner max keeps
    // the upper bound from falling below the lower one.
    _samples = std::clamp(samples, 1, std::max(maxSamples, 1));

    const GLuint q = _quad.id();
    // Filled by position as well: keep the order of the members of _qu.
    _qu = {glGetUniformLocation(q, "uViewProjection"), glGetUniformLocation(q, "uHasTexture"),
           glGetUniformLocation(q, "uTexture"),        glGetUniformLocation(q, "uCameraPosition"),
           glGetUniformLocation(q, "uFogColor"),       glGetUniformLocation(q, "uFogRange")};
    const GLuint sh = _shadow.id();
    _su = {glGetUniformLocation(sh, "uViewProjection"), glGetUniformLocation(sh, "uCameraPosition"),
           glGetUniformLocation(sh, "uFogRange")};
    _ou = {glGetUniformLocation(_overlay.id(), "uScreen"), glGetUniformLocation(_overlay.id(), "uTexture")};

    glGenBuffers(1, &_quadIndices);
    glGenBuffers(1, &_instanceVbo);

    glGenVertexArrays(1, &_quadVao);
    glGenBuffers(1, &_quadVbo);
    // A vertex array records the attribute pointers and the index buffer set while it is bound, so
    // it has to be bound before them.
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    const auto qs = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, qs,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, qs,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    // Colours are stored as bytes and normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, qs,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));

    glGenVertexArrays(1, &_overlayVao);
    glGenBuffers(1, &_overlayVbo);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    // Overlay quads also have four vertices each in the same winding pattern, so they can use the
    // same indices as the world quads.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    constexpr auto os = static_cast<GLsizei>(sizeof(OverlayVertex));
    // glVertexAttribPointer captures the buffer currently bound to GL_ARRAY_BUFFER, so _overlayVbo
    // must be bound before the first call.
    auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalized, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalized, os, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, position));
    attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(OverlayVertex, color));
    attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, local));
    attribute(4, 4, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, shape));
    attribute(5, 4, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, fill));
    attribute(6, 4, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, shine));
    glBindVertexArray(0);
    EnsureQuadIndices(1024);
    return true;
}

GlBackend::~GlBackend() {
    FreeFrame();
    glDeleteVertexArrays(1, &_quadVao);
    glDeleteBuffers(1, &_quadVbo);
    glDeleteVertexArrays(1, &_overlayVao);
    glDeleteBuffers(1, &_overlayVbo);
    glDeleteBuffers(1, &_quadIndices);
    glDeleteBuffers(1, &_instanceVbo);
}

// Grows by doubling, so slowly rising counts do not refill the buffer each time: from 1024, a
// request for 3000 tries 2048 and settles on 4096. A refill leaves no vertex array bound, so
// callers must bind theirs afterwards.
void GlBackend::EnsureQuadIndices(std::uint32_t quads) {
    if (quads <= _quadIndexCapacity)
        return;
    std::uint32_t capacity = std::max<std::uint32_t>(_quadIndexCapacity * 2, 1024);
    while (capacity < quads)
        capacity *= 2;
    std::vector<std::uint32_t> indices(static_cast<std::size_t>(capacity) * 6);
    for (std::uint32_t q = 0; q < capacity; ++q) {
        const std::uint32_t v = q * 4;
        // Two triangles sharing the diagonal from the first to the third corner; quad 1 gives 4,
        // 5, 6 and 4, 6, 7.
        const std::uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + q * 6);
    }
    // The element buffer is part of both vertex arrays; refill it with no array bound.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    // The buffer keeps its name, so both vertex arrays see the new storage without being set up
    // again.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    _quadIndexCapacity = capacity;
}

// Zeroing the handles lets this run again without a frame, since GL ignores deletes of 0. Clearing
// _hasFrame makes ReadFrame fail until the next EndFrame.
void GlBackend::FreeFrame() {
    glDeleteFramebuffers(1, &_msaaFramebuffer);
    glDeleteRenderbuffers(1, &_msaaColor);
    glDeleteRenderbuffers(1, &_msaaDepth);
    glDeleteFramebuffers(1, &_resolveFramebuffer);
    glDeleteTextures(1, &_resolveColor);
    _msaaFramebuffer = _msaaColor = _msaaDepth = _resolveFramebuffer = _resolveColor = 0;
    _width = _height = 0;
    _hasFrame = false;
}

// Rebuilds both framebuffers at the new size: a multisampled one to draw into, with colour and
// depth, and a single-sampled one with colour alone, since depth is not needed after the resolve.
void GlBackend::ResizeFrame(int width, int height) {
    FreeFrame();
    _width = width;
    _height = height;
    glGenRenderbuffers(1, &_msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
    // A sample count of 0 asks GL for plain storage. Colour and depth must use the same count or
    // the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples > 1 ? _samples : 0, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &_msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples > 1 ? _samples : 0, GL_DEPTH_COMPONENT24,
                                     width, height);
    glGenFramebuffers(1, &_msaaFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msaaDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: the frame's framebuffer is incomplete; frames may be blank");

    glGenTextures(1, &_resolveColor);
    glBindTexture(GL_TEXTURE_2D, _resolveColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, while GL's default minifying filter expects mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _resolveColor, 0);
}

// The framebuffer is created on the first frame and rebuilt only when the size changes.
void GlBackend::BeginFrame(int width, int height) {
    if (width != _width || height != _height || !_msaaFramebuffer)
        ResizeFrame(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
    glViewport(0, 0, _width, _height);
    // glClear obeys the write masks, so both are opened first; DrawPass and DrawOverlay turn depth
    // writes off while they blend.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Texture unit 0 is the one the sampler uniforms are set to. Without a texture the white one is
// bound, so the sampler does not keep the previous draw's texture.
void GlBackend::BindTexture(const Texture* texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? _resources.TextureOf(*texture) : _resources.white());
}

// Draws into the pass's own target, or into the screen's multisampled framebuffer when it has
// none. Opaque meshes go first and write depth; shadows, transparent meshes and quads then test
// against that depth without writing it, so a blended surface cannot hide one drawn after it.
void GlBackend::DrawPass(const CameraPass& pass) {
    if (pass.target) {
        const GpuTexture& target = _resources.TargetOf(*pass.target);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        const_cast<RenderTexture*>(pass.target)->MarkDrawn();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
    }
    const auto vx = static_cast<GLint>(pass.viewport.x);
    const auto vy = static_cast<GLint>(pass.viewport.y);
    const auto vw = static_cast<GLsizei>(pass.viewport.z);
    const auto vh = static_cast<GLsizei>(pass.viewport.w);
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but respects the scissor, so this must precede the clears
    // below, or a pass covering part of the frame would wipe the rest.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    // A depth clear has no effect while depth writes are off.
    glDepthMask(GL_TRUE);
    if (pass.clear == CameraClearFlags::SolidColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 viewProjection = pass.projection * pass.view;

    glEnable(GL_DEPTH_TEST);
    // With LEQUAL, a surface at exactly the depth already stored still draws.
    glDepthFunc(GL_LEQUAL);
    // Meshes wind counter-clockwise seen from outside in a right-handed
    // sense; the left-handed world mirrors that on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // Opaque and transparent batches both index into this one upload, so it has to come before
    // either DrawMeshes call.
    UploadInstances(pass);
    DrawMeshes(pass, pass.opaqueBatches, viewProjection);

    glEnable(GL_BLEND);
    SetStandardBlend();
    glDepthMask(GL_FALSE);
    DrawShadows(pass, viewProjection);
    DrawMeshes(pass, pass.transparentBatches, viewProjection);
    // Quads are drawn from both sides, so they stay visible from behind or when their winding is
    // mirrored.
    glDisable(GL_CULL_FACE);
    DrawQuads(pass, viewProjection);
    // Depth writes and the scissor go back to their defaults; a scissor left on would also clip
    // the overlay, the next frame's clear and the blits in EndFrame.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

// Uniform values belong to a program object, so they are set again whenever DrawMeshes switches
// programs. Material colours and the texture flag change per batch and are left to DrawMeshes.
void GlBackend::UseMeshProgram(const MeshProgram& mesh, const CameraPass& pass,
                               const glm::mat4& viewProjection) {
    const MeshUniforms& u = mesh.u;
    glUseProgram(mesh.program.id());
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(pass.sunDirection));
    glUniform4fv(u.sunColor, 1, glm::value_ptr(pass.sunColor));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(pass.cameraPosition));
    glUniform4fv(u.fogColor, 1, glm::value_ptr(pass.fogColor));
    glUniform2f(u.fogRange, pass.fogStart, pass.fogEnd);
    glUniform1i(u.texture, 0);
}

void GlBackend::UploadInstances(const CameraPass& pass) {
    if (pass.instances.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.instances.size() * sizeof(MeshInstance)),
                 pass.instances.data(), GL_STREAM_DRAW);
}

// Expects the mesh's vertex array to be bound, as the pointers are recorded in it. Every batch has
// to call this, because a mesh drawn earlier still points at that earlier batch's instances.
void GlBackend::PointInstances(std::uint32_t firstInstance) {
    // Locations as the mesh vertex shader declares them; the model matrix takes four.
    struct Attribute {
        GLuint location;
        GLint size;
        std::size_t offset;
    };
    static constexpr Attribute ATTRIBUTES[] = {
        {4, 4, offsetof(MeshInstance, model)},
        {5, 4, offsetof(MeshInstance, model) + sizeof(Vec4)},
        {6, 4, offsetof(MeshInstance, model) + 2 * sizeof(Vec4)},
        {7, 4, offsetof(MeshInstance, model) + 3 * sizeof(Vec4)},
        {8, 4, offsetof(MeshInstance, deform)},
        {9, 1, offsetof(MeshInstance, bulge)},
    };
    // The start of the batch becomes a byte offset added to each attribute: for instance 10, all
    // of them begin 10 * sizeof(MeshInstance) bytes into the buffer.
    const std::size_t first = static_cast<std::size_t>(firstInstance) * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    for (const Attribute& a : ATTRIBUTES) {
        glEnableVertexAttribArray(a.location);
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(a.location, 1);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(sizeof(MeshInstance)),
                              reinterpret_cast<const void*>(first + a.offset));
    }
}

// Changes program and texture only when a batch differs from the one before, so neighbouring
// batches that share them cost fewer state changes. Batches are drawn in the order given, which
// matters for the transparent ones.
void GlBackend::DrawMeshes(const CameraPass& pass, const std::vector<MeshBatch>& batches,
                           const glm::mat4& viewProjection) {
    if (batches.empty())
        return;
    const MeshProgram* program = nullptr;
    const Texture* lastTexture = nullptr;
    for (const MeshBatch& b : batches) {
        const bool unlit = b.shader == ShaderKind::Unlit;
        const MeshProgram* wanted =
            b.wholeMesh ? (unlit ? &_unlitWhole : &_toonWhole) : (unlit ? &_unlit : &_toon);
        if (wanted != program) {
            program = wanted;
            UseMeshProgram(*program, pass, viewProjection);
            // The texture flag is stored per program, so after a switch it is reset along with
            // lastTexture; otherwise a batch with the same texture as before would skip the update
            // and draw with the new program's old flag.
            lastTexture = nullptr;
            glUniform1i(program->u.hasTexture, 0);
            BindTexture(nullptr);
        }
        if (b.texture != lastTexture) {
            lastTexture = b.texture;
            glUniform1i(program->u.hasTexture, b.texture ? 1 : 0);
            BindTexture(b.texture);
        }
        static_assert(sizeof(ShadedColors) == 5 * sizeof(Vec4));
        // Each material takes five vec4s, so three materials upload 15, starting at the batch's
        // first. The assertion above guards the cast: padding or a new member in ShadedColors
        // would shift the colours.
        glUniform4fv(program->u.colors, static_cast<GLsizei>(5 * b.materialCount),
                     reinterpret_cast<const GLfloat*>(&pass.materials[b.firstMaterial]));
        glBindVertexArray(_resources.MeshOf(*b.mesh).vao);
        PointInstances(b.firstInstance);
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(b.indexStart) * sizeof(std::uint32_t)),
            static_cast<GLsizei>(b.instanceCount));
    }
    // Unbinding keeps later index buffer binds from changing the last mesh's vertex array.
    glBindVertexArray(0);
}

// The indices are ensured first, since growing them unbinds the vertex array that the draw call
// needs. Four vertices make one quad.
void GlBackend::UploadQuads(const std::vector<QuadVertex>& vertices) {
    EnsureQuadIndices(static_cast<std::uint32_t>(vertices.size() / 4));
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                 vertices.data(), GL_STREAM_DRAW);
}

void GlBackend::DrawShadows(const CameraPass& pass, const glm::mat4& viewProjection) {
    if (pass.shadows.empty())
        return;
    UploadQuads(pass.shadows);
    glUseProgram(_shadow.id());
    glUniformMatrix4fv(_su.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_su.cameraPosition, 1, glm::value_ptr(pass.cameraPosition));
    glUniform2f(_su.fogRange, pass.fogStart, pass.fogEnd);
    // Shadows lie a hair above the ground; the offset keeps far ones from
    // flickering into it where depth is coarse.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the shadows towards the viewer in depth.
    glPolygonOffset(-1.0f, -2.0f);
    glDisable(GL_CULL_FACE);
    // Eight vertices are two quads, hence 8 / 4 * 6 = 12 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pass.shadows.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    // Culling goes back on because the transparent meshes drawn next rely on it.
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// The vertices are uploaded once for the whole pass, and each batch then draws its own range of
// quads with its own texture, in list order.
void GlBackend::DrawQuads(const CameraPass& pass, const glm::mat4& viewProjection) {
    if (pass.quads.empty())
        return;
    UploadQuads(pass.quads);
    glUseProgram(_quad.id());
    glUniformMatrix4fv(_qu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_qu.cameraPosition, 1, glm::value_ptr(pass.cameraPosition));
    glUniform4fv(_qu.fogColor, 1, glm::value_ptr(pass.fogColor));
    glUniform2f(_qu.fogRange, pass.fogStart, pass.fogEnd);
    glUniform1i(_qu.texture, 0);
    for (const QuadBatch& b : pass.quadBatches) {
        glUniform1i(_qu.hasTexture, b.texture ? 1 : 0);
        BindTexture(b.texture);
        // The offset is in bytes: firstQuad 3 skips 18 indices of 4 bytes, so it starts at 72.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstQuad) * 6 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
}

void GlBackend::DrawOverlay(const OverlayList& overlay) {
    if (overlay.vertices.empty())
        return;
    // The last pass may have left a render texture's framebuffer and a smaller viewport bound, so
    // both are set again for the whole screen.
    glBindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
    glViewport(0, 0, _width, _height);
    // Overlay quads ignore the scene's depth, so list order alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    SetStandardBlend();
    // Must run before _overlayVao is bound, as growing the indices unbinds it.
    EnsureQuadIndices(overlay.quadCount());
    glUseProgram(_overlay.id());
    glUniform2f(_ou.screen, static_cast<float>(_width), static_cast<float>(_height));
    glUniform1i(_ou.texture, 0);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.vertices.size() * sizeof(OverlayVertex)),
                 overlay.vertices.data(), GL_STREAM_DRAW);
    for (const OverlayBatch& b : overlay.batches) {
        BindTexture(b.texture);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstQuad) * 6 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    // Depth writes are switched back on for whatever draws next.
    glDepthMask(GL_TRUE);
}

void GlBackend::EndFrame() {
    // Resolve the samples into the kept frame, then show it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    // ES 3.0 resolves samples only between equal rectangles of matching colour formats. Both sides
    // are RGBA8 at the frame's size, which the display's framebuffer need not be, hence the step
    // through the texture.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _hasFrame = true;
}

// Reads the resolved copy because glReadPixels cannot read a multisampled framebuffer. Returns
// false, leaving the outputs untouched, until a frame has ended at the current size. Rows come
// bottom first, as in Texture.
bool GlBackend::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!_hasFrame)
        return false;
    width = _width;
    height = _height;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFramebuffer);
    // Rows are packed without padding, matching the width * height * 4 bytes reserved above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

} // namespace engine::gl
