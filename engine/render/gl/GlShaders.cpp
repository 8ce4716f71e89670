#include "engine/render/gl/GlShaders.h"

#include <vector>

namespace engine::gl {
namespace {
GLuint Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

Program::~Program() {
    if (_id)
        glDeleteProgram(_id);
}

bool Program::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(_id, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(_id, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(_id);
        _id = 0;
        return false;
    }
    return true;
}

// Meshes, drawn instanced: each instance brings its model matrix and its
// squash; the colours are uniforms of the batch, since every instance of a
// batch has the same ones (`uColors`: base, shadow, emission, rim, outline,
// five vectors per slot). A mesh drawn whole (WHOLE_MESH) hands each
// vertex's slot on to the fragment shader, which reads that slot's colours.
// Colours kept out of the vertex outputs keep the per-vertex work that of a
// plain draw: on a software rasteriser that work is not spread over threads.
// The squash of skinned meshes happens here, in the mesh's own space:
// flattened along the axis, widened across it, normals corrected by the
// inverse scale so the light still follows the surface. Normals go to the
// world through the model's cofactor matrix, its inverse transpose up to a
// factor the normalisation takes out (the determinant's sign is kept, so a
// mirrored object stays lit on its outside).
const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aSlot;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aDeform; // axis xyz, squash w
layout(location = 9) in float aBulge;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#ifdef WHOLE_MESH
flat out float vSlot;
#endif
void main() {
    vec3 p = aPosition;
    vec3 n = aNormal;
    if (aDeform.w > 0.0) {
        vec3 axis = aDeform.xyz;
        float along = 1.0 - aDeform.w;
        float across = 1.0 + aDeform.w * aBulge;
        float pa = dot(p, axis);
        p = axis * pa * along + (p - axis * pa) * across;
        float na = dot(n, axis);
        n = normalize(axis * na / along + (n - axis * na) / across);
    }
    vec4 world = aModel * vec4(p, 1.0);
    vec3 c0 = aModel[0].xyz;
    vec3 c1 = aModel[1].xyz;
    vec3 c2 = aModel[2].xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float side = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
    vWorld = world.xyz;
    vNormal = normalize(cofactor * n) * side;
    vUv = aUv;
#ifdef WHOLE_MESH
    vSlot = aSlot;
#endif
    gl_Position = uViewProjection * world;
}
)";

// What both mesh fragment shaders start with: their precision, the batch's
// colours and the first of the five that the fragment's slot uses (SLOT).
const char* const MESH_FRAGMENT_COLORS = R"(
precision mediump float;
uniform vec4 uColors[MESH_SLOTS * 5];
#ifdef WHOLE_MESH
flat in float vSlot;
#define SLOT (int(vSlot + 0.5) * 5)
#else
#define SLOT 0
#endif
)";

std::string MeshShaderSource(bool wholeMesh, bool fragment, const char* body) {
    return std::string("#version 300 es\n#define MESH_SLOTS ") + std::to_string(MESH_SLOTS) + "\n" +
           (wholeMesh ? "#define WHOLE_MESH\n" : "") + (fragment ? MESH_FRAGMENT_COLORS : "") + body;
}

// Toon shading: two hard bands of sunlight between the shadow tint and the
// base colour, a thin rim at grazing angles, emission on top, then fog. The
// outline darkens the surface where it turns away from the eye, so a
// rounded object gets a dark edge against the road without a second
// geometry pass; ground materials switch it off, since a flat plane seen from
// afar is all grazing.
const char* const MESH_FRAGMENT = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform vec3 uSunDirection;
uniform vec4 uSunColor;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 outColor;
void main() {
    int at = SLOT;
    vec4 base = uColors[at];
    vec4 shadow = uColors[at + 1];
    vec4 emission = uColors[at + 2];
    vec4 rimColor = uColors[at + 3];
    vec4 outline = uColors[at + 4]; // colour rgb, strength a
    if (uHasTexture == 1) {
        vec4 t = texture(uTexture, vUv);
        base *= t;
        shadow *= t;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float ndl = dot(n, -uSunDirection);
    float band = smoothstep(-0.02, 0.03, ndl) * 0.55 + smoothstep(0.42, 0.47, ndl) * 0.45;
    vec3 colour = mix(shadow.rgb, base.rgb, band) * uSunColor.rgb;
    float facing = max(dot(n, toEye), 0.0);
    float rim = smoothstep(0.62, 0.7, 1.0 - facing);
    colour += rimColor.rgb * rimColor.a * rim * (0.35 + 0.65 * band);
    colour = mix(colour, outline.rgb, outline.a * (1.0 - smoothstep(0.32, 0.48, facing)));
    colour += emission.rgb;
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        colour = mix(colour, uFogColor.rgb, f);
    }
    outColor = vec4(colour, base.a);
}
)";

// Unlit meshes: the base colour (and texture) with emission, fogged; no
// lighting at all, so large flat backdrops cost little to fill.
const char* const MESH_UNLIT_FRAGMENT = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 outColor;
void main() {
    int at = SLOT;
    vec4 base = uColors[at];
    if (uHasTexture == 1)
        base *= texture(uTexture, vUv);
    vec3 colour = base.rgb + uColors[at + 2].rgb;
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        colour = mix(colour, uFogColor.rgb, f);
    }
    outColor = vec4(colour, base.a);
}
)";

// Contact shadows: an ellipse filling the quad, dense in the middle and soft
// towards its rim, drawn without a texture. They fade out in the fog instead
// of taking its colour, so a far one never shows as a pale blot on a darker road.
const char* const SHADOW_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
out vec4 outColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(0.45, 1.0, length(vUv * 2.0 - 1.0)));
    if (uFogRange.y > uFogRange.x)
        a *= 1.0 - clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    if (a <= 0.003)
        discard;
    outColor = vec4(vColor.rgb, a);
}
)";

// Sprites and particles: already in world space, blended, fogged.
const char* const QUAD_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const QUAD_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 outColor;
void main() {
    vec4 c = vColor;
    if (uHasTexture == 1)
        c *= texture(uTexture, vUv);
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor.rgb, f);
    }
    if (c.a <= 0.003)
        discard;
    outColor = c;
}
)";

// The interface: pixels in, one program for every element. Shapes are drawn
// from signed distances so corners stay smooth at any size; fills cut the
// element horizontally, vertically or radially; the shine adds a soft bright
// diagonal band.
const char* const OVERLAY_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec4 aShine;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec4 vFill;
flat out vec4 vShine;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    vShine = aShine;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const OVERLAY_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec4 vFill;
flat in vec4 vShine;
uniform sampler2D uTexture;
out vec4 outColor;
const float PI = 3.14159265;
float roundedBox(vec2 p, vec2 hs, float r) {
    vec2 q = abs(p) - hs + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    int kind = int(vShape.w + 0.5);
    vec2 hs = max(vShape.xy, vec2(0.5));
    vec4 c = vColor;
    float coverage = 1.0;
    if (kind == 0) {
        c *= texture(uTexture, vUv);
        if (vShape.z > 0.0)
            coverage = clamp(0.5 - roundedBox(vLocal, hs, min(vShape.z, min(hs.x, hs.y))), 0.0, 1.0);
    } else if (kind == 1) {
        coverage = clamp(0.5 - roundedBox(vLocal, hs, min(vShape.z, min(hs.x, hs.y))), 0.0, 1.0);
    } else if (kind == 2) {
        float d = (length(vLocal / hs) - 1.0) * min(hs.x, hs.y);
        coverage = clamp(0.5 - d, 0.0, 1.0);
    } else {
        c.a *= texture(uTexture, vUv).a;
    }
    int method = int(vFill.x + 0.5);
    if (method != 0) {
        float amount = vFill.y;
        int origin = int(vFill.z + 0.5);
        vec2 t = (vLocal + hs) / (2.0 * hs);
        if (method == 1) {
            float u = origin == 0 ? t.x : 1.0 - t.x;
            if (u > amount) discard;
        } else if (method == 2) {
            float v = origin == 0 ? t.y : 1.0 - t.y;
            if (v > amount) discard;
        } else {
            // Angle from the origin side, turning clockwise or counter-clockwise.
            float start = origin == 0 ? -0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? 0.5 * PI : PI;
            float a = atan(vLocal.y, vLocal.x) - start;
            if (vFill.w > 0.5) a = -a;
            a = mod(a, 2.0 * PI);
            if (a > amount * 2.0 * PI) discard;
        }
    }
    if (vShine.z > 0.0) {
        float s = ((vLocal.x + hs.x) + (vLocal.y + hs.y) * 0.4) / (2.0 * hs.x * 1.2);
        float w = max(vShine.y, 0.001) * 0.5;
        float band = 1.0 - smoothstep(w * (1.0 - vShine.w), w, abs(s - vShine.x));
        c.rgb += band * vShine.z;
    }
    c.a *= coverage;
    if (c.a <= 0.002)
        discard;
    outColor = c;
}
)";

} // namespace engine::gl
