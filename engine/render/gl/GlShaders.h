#pragma once

#include "engine/render/DrawList.h"

#include <GLES3/gl3.h>
#include <string>

namespace engine::gl {

// A linked GLSL ES 3.00 program and the locations of its uniforms.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; false with `error` filled on failure.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return _id; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

private:
    GLuint _id = 0;
};

// Sources of the programs: toon-lit and unlit meshes, world-space quads,
// contact shadows (quad vertices) and the interface.
// The mesh shaders are bodies without a version line: MeshShaderSource puts
// it in front, with WHOLE_MESH defined for the programs of meshes drawn
// whole, and the fragment shaders' colour uniforms.
std::string MeshShaderSource(bool wholeMesh, bool fragment, const char* body);
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
extern const char* const MESH_UNLIT_FRAGMENT;
extern const char* const SHADOW_FRAGMENT;
extern const char* const QUAD_VERTEX;
extern const char* const QUAD_FRAGMENT;
extern const char* const OVERLAY_VERTEX;
extern const char* const OVERLAY_FRAGMENT;

} // namespace engine::gl
