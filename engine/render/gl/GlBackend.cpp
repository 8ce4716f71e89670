/*
 * Draws frames with OpenGL into offscreen buffers and then copies them to the window. BeginFrame
 * sizes and clears the scene buffer, DrawPass renders a camera into it or into a render texture,
 * DrawOverlay adds the interface, and EndFrame copies the finished image to the kept frame texture
 * and the window. A scaled scene is stretched to full size by ComposeScene before the overlay goes
 * on, so scene passes belong before DrawOverlay. Quads, shadows and the overlay share one growing
 * index buffer, and the drawing methods rely on the GL state that the others leave behind.
 */
#include "engine/render/gl/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/core/Rgba.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::gl {
namespace {
// Alpha has its own source factor of one: half coverage over half coverage gives 0.5 + 0.5 × 0.5 =
// 0.75. With the colour factors it would come out as 0.25 + 0.25 = 0.5.
void SetStandardBlend() {
    // Colour blends over what is there; alpha accumulates coverage, so render
    // textures keep a correct alpha for the interface to blend them.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
} // namespace

// Needs a current GL context, because Init compiles shaders and creates buffers straight away. On
// failure `error` carries the message from the program that did not build.
std::unique_ptr<GlBackend> GlBackend::Create(int samples, std::string& error) {
    std::unique_ptr<GlBackend> backend(new GlBackend());
    if (!backend->Init(samples, error))
        return nullptr;
    return backend;
}

#ifdef __EMSCRIPTEN__
// A browser names every renderer alike ("WebKit WebGL"); the name of what
// draws behind it (a GPU's, or a software rasteriser's such as SwiftShader)
// is the unmasked renderer, where the browser tells it. Written into
// `buffer`; its length, or 0 where the browser keeps it to itself.
EM_JS(int, UnmaskedRendererName, (char* buffer, int size), {
    var gl = typeof GLctx != 'undefined' ? GLctx : null;
    if (!gl)
        return 0;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
    if (typeof name != 'string' || !name)
        return 0;
    stringToUTF8(name, buffer, size);
    return lengthBytesUTF8(name);
});
#endif

std::string GlBackend::RendererName() {
#ifdef __EMSCRIPTEN__
    char unmasked[256] = {};
    // The returned length may exceed the buffer, as the name is cut to fit while its full length
    // is reported. It is therefore just compared with 0.
    if (UnmaskedRendererName(unmasked, static_cast<int>(sizeof unmasked)) > 0)
        return unmasked;
#endif
    // glGetString can return null, for example without a current context, and a std::string must
    // not be built from that.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

bool GlBackend::IsSoftware(const std::string& rendererName) {
    std::string lower = rendererName;
    // The cast through unsigned char matters: tolower is undefined for negative char values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swiftshader", "software"})
        if (lower.find(word) != std::string::npos)
            return true;
    return false;
}

bool GlBackend::BuildMeshProgram(MeshProgram& mesh, bool wholeMesh, const char* fragment,
                                 std::string& error) {
    if (!mesh.program.Build(MeshShaderSource(wholeMesh, false, MESH_VERTEX).c_str(),
                            MeshShaderSource(wholeMesh, true, fragment).c_str(), error))
        return false;
    const GLuint m = mesh.program.id();
    // The values fill the struct by position, so this order must match its fields. A uniform that
    // a linked shader does not use gets location -1, which glUniform calls ignore, so lit and
    // unlit programs can share one list.
    mesh.u = {glGetUniformLocation(m, "uViewProjection"), glGetUniformLocation(m, "uColors"),
              glGetUniformLocation(m, "uHasTexture"),     glGetUniformLocation(m, "uTexture"),
              glGetUniformLocation(m, "uSunDirection"),   glGetUniformLocation(m, "uSunColor"),
              glGetUniformLocation(m, "uCameraPosition"), glGetUniformLocation(m, "uFogColor"),
              glGetUniformLocation(m, "uFogRange")};
    return true;
}

bool GlBackend::Init(int samples, std::string& error) {
    // Stops at the first program that fails, before any of the buffers below are created.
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
    // Asking for 8 samples where the driver allows 4 gives 4, and asking for 0 gives 1. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    _samples = std::clamp(samples, 1, std::max(maxSamples, 1));

    const GLuint q = _quad.id();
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
    glBindVertexArray(_quadVao);
    // glVertexAttribPointer records the array buffer bound at the time of the call, so this bind
    // must come before the attribute setup. Later refills keep the same buffer name, and the
    // vertex array stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    // The element buffer binding is stored in the vertex array. Both arrays record the same
    // buffer, whose contents are filled at the end of Init.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    const auto qs = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, qs,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, qs,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, qs,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));

    glGenVertexArrays(1, &_overlayVao);
    glGenBuffers(1, &_overlayVbo);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    constexpr auto os = static_cast<GLsizei>(sizeof(OverlayVertex));
    auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalized, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalized, os, reinterpret_cast<const void*>(offset));
    };
    // The locations and component counts must agree with the inputs of the overlay's vertex
    // shader.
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

// The GL context must still be current here, so the backend has to be destroyed before its
// context.
GlBackend::~GlBackend() {
    FreeFrame();
    glDeleteVertexArrays(1, &_quadVao);
    glDeleteBuffers(1, &_quadVbo);
    glDeleteVertexArrays(1, &_overlayVao);
    glDeleteBuffers(1, &_overlayVbo);
    glDeleteBuffers(1, &_quadIndices);
    glDeleteBuffers(1, &_instanceVbo);
}

// Makes the shared index buffer large enough for `quads` quads. The pattern depends on nothing but
// the quad number, so it is rebuilt just when it has to grow. A refill leaves vertex array 0
// bound, so callers must bind their own array after this call.
void GlBackend::EnsureQuadIndices(std::uint32_t quads) {
    if (quads <= _quadIndexCapacity)
        return;
    // Doubling keeps refills rare: from 1024, a request for 3000 goes to 2048 and then 4096.
    std::uint32_t capacity = std::max<std::uint32_t>(_quadIndexCapacity * 2, 1024);
    while (capacity < quads)
        capacity *= 2;
    std::vector<std::uint32_t> indices(static_cast<std::size_t>(capacity) * 6);
    for (std::uint32_t q = 0; q < capacity; ++q) {
        const std::uint32_t v = q * 4;
        // Two triangles sharing the diagonal from corner 0 to corner 2. Quad 1 uses vertices 4 to
        // 7 and gets 4, 5, 6, 4, 6, 7.
        const std::uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q) * 6);
    }
    // The element buffer is part of both vertex arrays; refill it with no array bound.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    _quadIndexCapacity = capacity;
}

// GL ignores the name 0 in these deletes, so buffers that were not created need no test.
void GlBackend::FreeFrame() {
    glDeleteFramebuffers(1, &_sceneFramebuffer);
    glDeleteRenderbuffers(1, &_sceneColor);
    glDeleteRenderbuffers(1, &_sceneDepth);
    glDeleteFramebuffers(1, &_sceneResolveFramebuffer);
    glDeleteRenderbuffers(1, &_sceneResolveColor);
    glDeleteFramebuffers(1, &_frameFramebuffer);
    glDeleteTextures(1, &_frameColor);
    // The zeros are read later: no scene framebuffer makes BeginFrame rebuild, and no resolve
    // framebuffer tells ComposeScene to skip that step.
    _sceneFramebuffer = _sceneColor = _sceneDepth = _sceneResolveFramebuffer = _sceneResolveColor = 0;
    _frameFramebuffer = _frameColor = 0;
    _width = _height = _sceneWidth = _sceneHeight = 0;
    // The kept picture is gone with its texture, so ReadFrame refuses until the next EndFrame.
    _hasFrame = false;
}

void GlBackend::ResizeFrame(int width, int height, int sceneWidth, int sceneHeight) {
    FreeFrame();
    _width = width;
    _height = height;
    _sceneWidth = sceneWidth;
    _sceneHeight = sceneHeight;
    // A count of 0 asks for ordinary single-sample storage.
    const GLsizei samples = _samples > 1 ? _samples : 0;
    glGenRenderbuffers(1, &_sceneColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, sceneWidth, sceneHeight);
    glGenRenderbuffers(1, &_sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, sceneWidth, sceneHeight);
    glGenFramebuffers(1, &_sceneFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: the scene's framebuffer is incomplete; frames may be blank");

    // GL cannot resolve samples and change the size in one blit. A scene that is both multisampled
    // and scaled therefore needs a single-sample buffer of its own size in between.
    if (samples > 0 && scaled()) {
        glGenRenderbuffers(1, &_sceneResolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneResolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sceneWidth, sceneHeight);
        glGenFramebuffers(1, &_sceneResolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneResolveFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneResolveColor);
    }

    glGenTextures(1, &_frameColor);
    glBindTexture(GL_TEXTURE_2D, _frameColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &_frameFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _frameColor, 0);
}

// Starts a frame of width by height pixels, both at least 1, because they are the upper bounds of
// the clamps below. The buffers are rebuilt when either the frame size or the rounded scene size
// changes.
void GlBackend::BeginFrame(int width, int height, float sceneScale) {
    // Scales round to whole pixels; a scene that would come out at the full
    // size (or a hair under it) is drawn at the full size, unstretched.
    const float scale = std::clamp(sceneScale, 0.0f, 1.0f);
    // At 1280 pixels a scale of 0.75 gives 960, while 0.9999 rounds back to 1280. A scale of 0
    // still leaves one pixel.
    const int sceneWidth =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(width) * scale)), 1, width);
    const int sceneHeight =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(height) * scale)), 1, height);
    if (width != _width || height != _height || sceneWidth != _sceneWidth || sceneHeight != _sceneHeight ||
        !_sceneFramebuffer)
        ResizeFrame(width, height, sceneWidth, sceneHeight);
    _composed = false;
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFramebuffer);
    glViewport(0, 0, _sceneWidth, _sceneHeight);
    // glClear obeys the write masks, so they are opened before clearing.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::SceneViewport(const Vec4& viewport, GLint& x, GLint& y, GLsizei& w, GLsizei& h) const {
    if (!scaled()) {
        x = static_cast<GLint>(viewport.x);
        y = static_cast<GLint>(viewport.y);
        w = static_cast<GLsizei>(viewport.z);
        h = static_cast<GLsizei>(viewport.w);
        return;
    }
    // Edges map to the scene's pixels so that neighbouring viewports still meet.
    const float sx = static_cast<float>(_sceneWidth) / static_cast<float>(_width);
    const float sy = static_cast<float>(_sceneHeight) / static_cast<float>(_height);
    // With a scene at 75 of 100 pixels, viewports 0 to 50 and 50 to 100 both place their shared
    // edge at 37.5, rounded to 38. Their widths are then 38 and 37; rounding each width alone
    // would give 38 twice and overrun the scene.
    const auto x0 = static_cast<GLint>(std::lround(viewport.x * sx));
    const auto y0 = static_cast<GLint>(std::lround(viewport.y * sy));
    const auto x1 = static_cast<GLint>(std::lround((viewport.x + viewport.z) * sx));
    const auto y1 = static_cast<GLint>(std::lround((viewport.y + viewport.w) * sy));
    x = x0;
    y = y0;
    // A thin viewport may round to nothing, so at least one pixel is kept.
    w = std::max(x1 - x0, 1);
    h = std::max(y1 - y0, 1);
}

void GlBackend::ComposeScene() {
    // Both DrawOverlay and EndFrame call this. Without the flag the second call would stretch the
    // scene over the overlay already drawn; BeginFrame clears it.
    if (_composed || !scaled())
        return;
    _composed = true;
    GLuint source = _sceneFramebuffer;
    if (_sceneResolveFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _sceneResolveFramebuffer);
        // The resolve keeps the same rectangle on both sides; the change of size follows in the
        // linear blit.
        glBlitFramebuffer(0, 0, _sceneWidth, _sceneHeight, 0, 0, _sceneWidth, _sceneHeight,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = _sceneResolveFramebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _frameFramebuffer);
    glBlitFramebuffer(0, 0, _sceneWidth, _sceneHeight, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::BindTexture(const Texture* texture) {
    glActiveTexture(GL_TEXTURE0);
    // An untextured draw still gets a texture bound, the white one, so the previous draw's picture
    // does not stay in the unit. The unit is 0, matching the sampler uniforms set to 0.
    glBindTexture(GL_TEXTURE_2D, texture ? _resources.TextureOf(*texture) : _resources.white());
}

// Renders one camera: opaque meshes first with depth writes, then shadows, transparent meshes and
// quads, which blend over them. The later groups test against the opaque depth but write none
// themselves, so among them the order of the batches decides what covers what.
void GlBackend::DrawPass(const CameraPass& pass) {
    if (pass.target) {
        const GpuTexture& target = _resources.TargetOf(*pass.target);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        const_cast<RenderTexture*>(pass.target)->MarkDrawn();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFramebuffer);
    }
    GLint vx = 0;
    GLint vy = 0;
    GLsizei vw = 0;
    GLsizei vh = 0;
    if (pass.target) {
        // A render texture's viewport is already in its own pixels; the scene scale applies just
        // to passes drawn into the frame.
        vx = static_cast<GLint>(pass.viewport.x);
        vy = static_cast<GLint>(pass.viewport.y);
        vw = static_cast<GLsizei>(pass.viewport.z);
        vh = static_cast<GLsizei>(pass.viewport.w);
    } else {
        SceneViewport(pass.viewport, vx, vy, vw, vh);
    }
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but obeys the scissor, so a pass clears its own rectangle and
    // leaves neighbouring views alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    // Depth writes must be on before the clear, or the depth buffer would keep its old values.
    glDepthMask(GL_TRUE);
    // With any other flag nothing is cleared and the pass draws over what is there, tested against
    // the existing depth.
    if (pass.clear == CameraClearFlags::SolidColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 viewProjection = pass.projection * pass.view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind counter-clockwise seen from outside in a right-handed
    // sense; the left-handed world mirrors that on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // Uploaded once for both mesh draws: opaque and transparent batches index the same instance
    // array.
    UploadInstances(pass);
    DrawMeshes(pass, pass.opaqueBatches, viewProjection);

    glEnable(GL_BLEND);
    SetStandardBlend();
    glDepthMask(GL_FALSE);
    DrawShadows(pass, viewProjection);
    DrawMeshes(pass, pass.transparentBatches, viewProjection);
    // Quads are drawn from both sides, whichever way their corners wind.
    glDisable(GL_CULL_FACE);
    DrawQuads(pass, viewProjection);
    glDepthMask(GL_TRUE);
    // The scissor would also cut the next frame's clear and the blits that compose and show the
    // frame.
    glDisable(GL_SCISSOR_TEST);
}

// Uniform values belong to a program, so the pass's camera, sun and fog are sent again on each
// switch. DrawMeshes sets the colours and the texture flag itself.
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
    // Replaces the buffer's whole contents, so the first instance of this pass sits at offset 0
    // and the batches' firstInstance counts from there.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.instances.size() * sizeof(MeshInstance)),
                 pass.instances.data(), GL_STREAM_DRAW);
}

// The draw call used here takes no first instance, so the attribute pointers are moved instead:
// firstInstance 10 starts ten MeshInstance sizes into the buffer. The pointers are stored in the
// bound vertex array, so the mesh's array must be bound before this call.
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
    const std::size_t first = static_cast<std::size_t>(firstInstance) * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    for (const Attribute& a : ATTRIBUTES) {
        glEnableVertexAttribArray(a.location);
        // A divisor of 1 advances the attribute once per instance rather than once per vertex.
        glVertexAttribDivisor(a.location, 1);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(sizeof(MeshInstance)),
                              reinterpret_cast<const void*>(first + a.offset));
    }
}

// Draws the batches in the order given, switching program or texture just when a batch differs
// from the one before. Colours, vertex array and instance pointers are set for every batch.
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
            // The texture flag is stored per program, so the remembered texture is reset with it.
            // The flag and the white texture are set to match null; a first batch without a
            // texture then needs no further call.
            lastTexture = nullptr;
            glUniform1i(program->u.hasTexture, 0);
            BindTexture(nullptr);
        }
        if (b.texture != lastTexture) {
            lastTexture = b.texture;
            glUniform1i(program->u.hasTexture, b.texture ? 1 : 0);
            BindTexture(b.texture);
        }
        // The materials go to the shader as one flat vec4 array, which works while a ShadedColors
        // is exactly five vectors without padding. A batch of 3 materials starting at 4 sends
        // vectors 20 to 34.
        static_assert(sizeof(ShadedColors) == 5 * sizeof(Vec4));
        glUniform4fv(program->u.colors, static_cast<GLsizei>(5 * b.materialCount),
                     reinterpret_cast<const GLfloat*>(&pass.materials[b.firstMaterial]));
        glBindVertexArray(_resources.MeshOf(*b.mesh).vao);
        PointInstances(b.firstInstance);
        // The start is a byte offset into the 32-bit indices: indexStart 36 becomes 144.
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(b.indexStart) * sizeof(std::uint32_t)),
            static_cast<GLsizei>(b.instanceCount));
    }
    // Unbound so that a later element buffer bind cannot change the last mesh's vertex array.
    glBindVertexArray(0);
}

// Loads four vertices per quad and leaves the quad vertex array bound for the caller's draw. The
// indices come first because growing them unbinds the vertex array. Shadows and quads share this
// buffer, so the shadows must be drawn before the quads are uploaded.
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
    // Negative values pull the shadows towards the viewer in the depth test.
    glPolygonOffset(-1.0f, -2.0f);
    glDisable(GL_CULL_FACE);
    // Eight vertices make two quads and so twelve indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pass.shadows.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    // Transparent meshes follow in DrawPass and expect back faces to be culled.
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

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
    // Batches are drawn in list order out of one upload. A batch with firstQuad 10 starts at index
    // 60, byte 240.
    for (const QuadBatch& b : pass.quadBatches) {
        glUniform1i(_qu.hasTexture, b.texture ? 1 : 0);
        BindTexture(b.texture);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstQuad) * 6 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
}

// Draws the interface in frame pixels over the finished scene. A scaled scene is composed first,
// so the overlay is drawn at full resolution; an unscaled one takes the overlay in its own buffer,
// where it shares the scene's multisampling. An empty overlay leaves composing to EndFrame.
void GlBackend::DrawOverlay(const OverlayList& overlay) {
    if (overlay.vertices.empty())
        return;
    ComposeScene();
    glBindFramebuffer(GL_FRAMEBUFFER, scaled() ? _frameFramebuffer : _sceneFramebuffer);
    glViewport(0, 0, _width, _height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    SetStandardBlend();
    // Must precede the vertex array bind below, since growing the indices unbinds it.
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
    glDepthMask(GL_TRUE);
}

void GlBackend::EndFrame() {
    // The frame is complete in its kept texture (resolved or composed), then shown.
    if (scaled()) {
        ComposeScene();
    } else {
        // At equal sizes this one blit also resolves the samples, so no buffer in between is
        // needed.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _frameFramebuffer);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // The window is filled from the kept texture, so ReadFrame can still fetch the picture after
    // it has been shown.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frameFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _hasFrame = true;
}

// Copies the kept frame out as RGBA rows, bottom row first. Before the first EndFrame, or after a
// resize until the next one, it returns false and leaves the arguments untouched.
bool GlBackend::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!_hasFrame)
        return false;
    width = _width;
    height = _height;
    rgba.resize(RgbaBytes(width, height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frameFramebuffer);
    // Rows are written without padding, which is the size the array was given above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

} // namespace engine::gl
