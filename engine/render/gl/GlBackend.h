#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShaders.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::gl {

// Draws frames with OpenGL ES 3.0 on the current context. The screen passes
// draw into a (multisampled) scene framebuffer of our own at the frame's
// scene scale; the frame itself is a texture at the screen's full size that
// is kept (so screenshots read the last frame) and copied onto the display's
// default framebuffer. At full scale the interface draws into the scene
// framebuffer and the frame is its resolve; at a lower scale the scene is
// resolved and stretched into the frame first and the interface draws on
// the frame at full resolution.
class GlBackend final : public RenderBackend {
public:
    // Needs a current ES 3.0 context; null with `error` set on failure.
    static std::unique_ptr<GlBackend> Create(int samples, std::string& error);
    // GL_RENDERER of the current context.
    static std::string RendererName();
    // True for a rasteriser that runs on the CPU (Mesa's llvmpipe and softpipe, and the like).
    static bool IsSoftware(const std::string& rendererName);
    ~GlBackend() override;

    RenderBackendKind kind() const override { return RenderBackendKind::Gles3; }
    void BeginFrame(int width, int height, float sceneScale) override;
    void DrawPass(const CameraPass& pass) override;
    void DrawOverlay(const OverlayList& overlay) override;
    void EndFrame() override;
    bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

private:
    GlBackend() = default;
    bool Init(int samples, std::string& error);
    void ResizeFrame(int width, int height, int sceneWidth, int sceneHeight);
    void FreeFrame();
    bool scaled() const { return _sceneWidth != _width || _sceneHeight != _height; }
    // A screen pass's viewport in the scene framebuffer's pixels.
    void SceneViewport(const Vec4& viewport, GLint& x, GLint& y, GLsizei& w, GLsizei& h) const;
    // With a scaled scene: resolves it and stretches it over the frame, once per frame.
    void ComposeScene();
    void BindTexture(const Texture* texture);
    // One instanced call per batch; the pass's instances are uploaded first.
    void DrawMeshes(const CameraPass& pass, const std::vector<MeshBatch>& batches,
                    const glm::mat4& viewProjection);
    // Uploads a pass's instances.
    void UploadInstances(const CameraPass& pass);
    // Points the bound mesh's instance attributes at a batch's first instance
    // (ES 3.0 has no base instance in its draw calls).
    void PointInstances(std::uint32_t firstInstance);
    void DrawQuads(const CameraPass& pass, const glm::mat4& viewProjection);
    void DrawShadows(const CameraPass& pass, const glm::mat4& viewProjection);
    // Uploads the vertices of world-space quads into the quad vertex array, left bound.
    void UploadQuads(const std::vector<QuadVertex>& vertices);
    // Makes sure the shared quad index buffer covers `quads` quads.
    void EnsureQuadIndices(std::uint32_t quads);

    // Uniform locations of a mesh program (-1 where the program has no such uniform).
    struct MeshUniforms {
        GLint viewProjection, colors, hasTexture, texture, sunDirection, sunColor, cameraPosition, fogColor,
            fogRange;
    };
    // A mesh program and its uniforms: the toon program and the unlit one,
    // which skips the lighting (a large unlit backdrop costs little to fill).
    struct MeshProgram {
        Program program;
        MeshUniforms u{};
    };
    bool BuildMeshProgram(MeshProgram& mesh, bool wholeMesh, const char* fragment, std::string& error);
    // Binds a mesh program and sets the pass's uniforms on it.
    void UseMeshProgram(const MeshProgram& mesh, const CameraPass& pass, const glm::mat4& viewProjection);

    GlResources _resources;
    MeshProgram _toon;
    MeshProgram _unlit;
    // The same for meshes drawn whole, each vertex taking its slot's colours.
    MeshProgram _toonWhole;
    MeshProgram _unlitWhole;
    Program _quad;
    Program _shadow;
    Program _overlay;

    struct {
        GLint viewProjection, hasTexture, texture, cameraPosition, fogColor, fogRange;
    } _qu{};
    struct {
        GLint viewProjection, cameraPosition, fogRange;
    } _su{};
    struct {
        GLint screen, texture;
    } _ou{};

    int _samples = 1;
    int _width = 0;
    int _height = 0;
    int _sceneWidth = 0;
    int _sceneHeight = 0;
    GLuint _sceneFramebuffer = 0;
    GLuint _sceneColor = 0;
    GLuint _sceneDepth = 0;
    // A multisampled scene drawn scaled is resolved at its own size first
    // (a resolve cannot stretch).
    GLuint _sceneResolveFramebuffer = 0;
    GLuint _sceneResolveColor = 0;
    GLuint _frameFramebuffer = 0;
    GLuint _frameColor = 0;
    bool _composed = false;
    bool _hasFrame = false;

    GLuint _quadVao = 0;
    GLuint _quadVbo = 0;
    GLuint _overlayVao = 0;
    GLuint _overlayVbo = 0;
    GLuint _quadIndices = 0;
    GLuint _instanceVbo = 0;
    std::uint32_t _quadIndexCapacity = 0;
};

} // namespace engine::gl
