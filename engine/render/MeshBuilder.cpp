/*
 * Turns JSON part descriptions into vertices and per-slot triangle lists, then hands both to a
 * mesh. Build walks the parts and BuildPart composes each part's placement with its parent's,
 * follows nested descriptions recursively, sets the current transform and slot, and calls the
 * generator for the shape. Round shapes other than the rounded box reduce to a 2D profile swept
 * around the y axis, and flat ends are discs. Every generator ends in AddVertex, which applies the
 * current transform, and AddTriangle, which files indices under the current slot, so both must be
 * set before a shape is added. Geometry accumulates across calls until ToMesh copies it out.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {
// Limits that keep a typo in a description from building a mesh of millions of triangles.
constexpr int MAX_SEGMENTS = 128;
constexpr int MAX_SLOTS = 16;
// Also what stops a description that includes itself, since nothing else tracks which paths are
// already open.
constexpr int MAX_NESTING = 8;

// The minimum wins over small or negative requests: with a minimum of 3, a request of 2 gives 3
// and one of 1000 gives 128. Step relies on this never being zero.
int Segments(int requested, int minimum) {
    return std::clamp(requested, minimum, MAX_SEGMENTS);
}

// Step K of N around or along a shape, as a fraction; segment counts are
// clamped to MAX_SEGMENTS, so both are exact in a float.
float Step(int k, int n) {
    return static_cast<float>(k) / static_cast<float>(n);
}

// Zero, negative, infinite and NaN values all give the fallback, so a radius of -1 with fallback
// 0.5 builds at 0.5 instead of failing the part.
float Positive(float v, float fallback) {
    return std::isfinite(v) && v > 0 ? v : fallback;
}

// A missing key gives the fallback, but a key of the wrong type throws, and BuildPart turns that
// into a skipped part.
Vec3 ReadVec3(const nlohmann::json& j, const char* key, const Vec3& fallback) {
    auto it = j.find(key);
    if (it == j.end())
        return fallback;
    // A single number fills all three axes: "scale": 2 reads as (2, 2, 2).
    if (it->is_number())
        return Vec3(it->get<float>());
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" must be a number or a list of 3 numbers");
    return Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

float ReadFloat(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end())
        return fallback;
    if (!it->is_number())
        throw std::runtime_error(std::string("\"") + key + "\" must be a number");
    return it->get<float>();
}

// A count or an index: rounded to the nearest whole number, and refused
// when it does not fit an int rather than cast out of range.
int ReadInt(const nlohmann::json& j, const char* key, int fallback) {
    // Halves round away from zero, so 2.5 becomes 3. The value passes through a float, which holds
    // whole numbers exactly up to 16777216.
    const double v = std::round(static_cast<double>(ReadFloat(j, key, static_cast<float>(fallback))));
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well.
    if (!(v >= std::numeric_limits<int>::lowest() && v <= std::numeric_limits<int>::max()))
        throw std::runtime_error(std::string("\"") + key + "\" is out of range");
    return static_cast<int>(v);
}
} // namespace

// Out-of-range slots are clamped, so 20 lands in slot 15. Growing the list up to the slot may
// leave empty slots below it, which keeps slot numbers equal to list positions; AddTriangle
// indexes the list without a check.
void MeshBuilder::SetSlot(int slot) {
    _slot = static_cast<std::size_t>(std::clamp(slot, 0, MAX_SLOTS - 1));
    if (_slots.size() <= _slot)
        _slots.resize(_slot + 1);
}

std::uint32_t MeshBuilder::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    MeshVertex v;
    v.position = Vec3(_transform * Vec4(position, 1));
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale (2,
    // 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before normalising, tilting away from the
    // stretched axis.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(_transform)));
    const Vec3 n = normalMatrix * normal;
    // A normal too short to normalise is replaced by straight up, as dividing by its length would
    // give NaN.
    v.normal = glm::length(n) > 1e-8f ? glm::normalize(n) : Vec3(0, 1, 0);
    v.uv = uv;
    _vertices.push_back(v);
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

// All three indices must come from earlier AddVertex calls. Positions are already transformed
// here, so both the size test and the winding see the part as placed.
void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = _vertices[a].position;
    const Vec3& pb = _vertices[b].position;
    const Vec3& pc = _vertices[c].position;
    const Vec3 face = glm::cross(pb - pa, pc - pa);
    // Compares the squared cross product, so the limit on its length is 1e-8: a right triangle
    // with both legs 1e-4 long sits just at it.
    if (glm::dot(face, face) < 1e-16f)
        return; // degenerate (poles of spheres): nothing to draw
    // Winding follows the normals, so mirrored parts (negative scale) and any
    // slip in a generator still face outwards.
    const Vec3 normal = _vertices[a].normal + _vertices[b].normal + _vertices[c].normal;
    auto& out = _slots[_slot];
    if (glm::dot(face, normal) >= 0)
        out.insert(out.end(), {a, b, c});
    else
        out.insert(out.end(), {a, c, b});
}

// Corners go around the outline, and the split runs from a to c. Each half is tested on its own,
// so a quad with two merged corners still yields its one real triangle.
void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// Faces share no vertices, 24 in all, because each corner needs a different normal per face to
// keep the edges sharp.
void MeshBuilder::AddBox(const Vec3& size) {
    const Vec3 h = size * 0.5f;
    // Each face: normal, and the two axes spanning it.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const Vec3 n = f[0];
        const Vec3 u = f[1];
        const Vec3 v = f[2];
        // For size (2, 4, 6), h is (1, 2, 3); the +x face gets centre (1, 0, 0), du (0, 0, 3) and
        // dv (0, 2, 0), so its first corner is (1, -2, -3).
        const Vec3 c = n * h;
        const Vec3 du = u * h;
        const Vec3 dv = v * h;
        const auto i0 = AddVertex(c - du - dv, n, {0, 0});
        const auto i1 = AddVertex(c + du - dv, n, {1, 0});
        const auto i2 = AddVertex(c + du + dv, n, {1, 1});
        const auto i3 = AddVertex(c - du + dv, n, {0, 1});
        AddQuad(i0, i1, i2, i3);
    }
}

void MeshBuilder::AddRoundedBox(const Vec3& size, float radius, int segments) {
    // The floor keeps every half extent above zero, since the texture coordinates below divide by
    // it.
    const Vec3 h = glm::max(size * 0.5f, Vec3(1e-4f));
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    if (r <= 1e-5f) {
        AddBox(size);
        return;
    }
    const int seg = Segments(segments, 1);
    // The inner box is what remains after taking the radius off each side. When the radius equals
    // all three half extents it shrinks to a point and the result is a sphere.
    const Vec3 inner = h - Vec3(r);
    // Samples along one axis: the rounded edge from -half to -inner, then from +inner to +half.
    auto samples = [&](float half, float in) {
        std::vector<float> s;
        for (int k = 0; k <= seg; ++k)
            s.push_back(-in - (half - in) * std::cos(Step(k, seg) * math::PI * 0.5f));
        for (int k = 0; k <= seg; ++k)
            s.push_back(in + (half - in) * std::sin(Step(k, seg) * math::PI * 0.5f));
        return s;
    };
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const Vec3 n = f[0];
        const Vec3 u = f[1];
        const Vec3 v = f[2];
        // The dot product with the absolute axis picks the extent along it: u = (0, 0, -1) with h
        // = (1, 2, 3) gives 3.
        const float hu = glm::dot(glm::abs(u), h);
        const float hv = glm::dot(glm::abs(v), h);
        const float iu = glm::dot(glm::abs(u), inner);
        const float iv = glm::dot(glm::abs(v), inner);
        const std::vector<float> su = samples(hu, iu);
        const std::vector<float> sv = samples(hv, iv);
        // Earlier parts may already have added vertices, so the grid indices below are offset from
        // here.
        const std::uint32_t first = static_cast<std::uint32_t>(_vertices.size());
        for (std::size_t b = 0; b < sv.size(); ++b) {
            for (std::size_t a = 0; a < su.size(); ++a) {
                // Point on the sharp box, pulled onto the rounded surface around the inner box.
                const Vec3 c = n * h + u * su[a] + v * sv[b];
                // The nearest point of the inner box. Over the flat middle only the face direction
                // is left in d, so the normal is n; at a shared edge two components equal r,
                // giving a 45 degree normal that the neighbouring face reaches too, so shading has
                // no seam.
                const Vec3 q = glm::clamp(c, -inner, inner);
                const Vec3 d = c - q;
                const Vec3 normal = glm::length(d) > 1e-7f ? glm::normalize(d) : n;
                AddVertex(q + normal * r, normal, {(su[a] + hu) / (2 * hu), (sv[b] + hv) / (2 * hv)});
            }
        }
        const auto cols = static_cast<std::uint32_t>(su.size());
        // The cell between the two runs of samples is the flat middle of the face. With 3 segments
        // there are 8 samples per axis, so 64 vertices and 49 quads per face.
        for (std::uint32_t b = 0; b + 1 < sv.size(); ++b)
            for (std::uint32_t a = 0; a + 1 < cols; ++a) {
                const std::uint32_t i = first + b * cols + a;
                AddQuad(i, i + 1, i + cols + 1, i + cols);
            }
    }
}

// Sweeps the profile around y, one column of vertices per step. Callers pass a clamped segment
// count, so Step has a non-zero divisor.
void MeshBuilder::AddLathe(const std::vector<ProfilePoint>& profile, int segments) {
    const std::uint32_t first = static_cast<std::uint32_t>(_vertices.size());
    const auto rows = static_cast<std::uint32_t>(profile.size());
    // The last column repeats the first one's place with u = 1 instead of 0; sharing vertices
    // would squeeze the whole texture backwards into the final strip.
    for (int s = 0; s <= segments; ++s) {
        const float angle = Step(s, segments) * 2 * math::PI;
        const float cs = std::cos(angle);
        const float sn = std::sin(angle);
        for (const ProfilePoint& p : profile)
            AddVertex({p.radius * cs, p.y, p.radius * sn}, {p.normal.x * cs, p.normal.y, p.normal.x * sn},
                      {Step(s, segments), p.v});
    }
    const auto columns = static_cast<std::uint32_t>(std::max(segments, 0));
    for (std::uint32_t s = 0; s < columns; ++s)
        for (std::uint32_t k = 0; k + 1 < rows; ++k) {
            const std::uint32_t i = first + s * rows + k;
            AddQuad(i, i + 1, i + rows + 1, i + rows);
        }
}

// Lays an outer and an inner vertex per step and joins neighbouring pairs into a ring. With an
// inner radius of 0 the inner vertices coincide, and AddTriangle drops the empty half of each
// quad, leaving a fan.
void MeshBuilder::AddDisc(float radius, float innerRadius, float y, bool up, int segments) {
    const Vec3 n(0, up ? 1.0f : -1.0f, 0);
    const std::uint32_t first = static_cast<std::uint32_t>(_vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float angle = Step(s, segments) * 2 * math::PI;
        const Vec2 dir(std::cos(angle), std::sin(angle));
        AddVertex({dir.x * radius, y, dir.y * radius}, n, Vec2(0.5f) + dir * 0.5f);
        AddVertex({dir.x * innerRadius, y, dir.y * innerRadius}, n,
                  Vec2(0.5f) + dir * (0.5f * innerRadius / std::max(radius, 1e-6f)));
    }
    const auto steps = static_cast<std::uint32_t>(std::max(segments, 0));
    for (std::uint32_t s = 0; s < steps; ++s) {
        const std::uint32_t i = first + s * 2;
        AddQuad(i, i + 2, i + 3, i + 1);
    }
}

void MeshBuilder::AddCylinder(float radius, float radiusTop, float height, int segments) {
    const int seg = Segments(segments, 3);
    const float hy = height * 0.5f;
    // The side's normal leans with the slope of a cone.
    const Vec2 slope = glm::normalize(Vec2(height, radius - radiusTop));
    AddLathe({{radius, -hy, slope, 0}, {radiusTop, hy, slope, 1}}, seg);
    if (radius > 0)
        AddDisc(radius, 0, -hy, false, seg);
    if (radiusTop > 0)
        AddDisc(radiusTop, 0, hy, true, seg);
}

void MeshBuilder::AddSphere(float radius, int segments, int rings) {
    const int seg = Segments(segments, 3);
    const int rg = Segments(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rg; ++k) {
        // Runs from the bottom pole at -90 degrees to the top at 90; with 2 rings the profile is
        // pole, equator, pole.
        const float phi = -math::PI * 0.5f + math::PI * Step(k, rg);
        const Vec2 n(std::cos(phi), std::sin(phi));
        profile.push_back({radius * n.x, radius * n.y, n, Step(k, rg)});
    }
    AddLathe(profile, seg);
}

void MeshBuilder::AddCapsule(float radius, float height, int segments, int rings) {
    const int seg = Segments(segments, 3);
    const int rg = Segments(rings, 1);
    // The height includes both caps: height 2 and radius 0.5 leave half = 0.5 and total = 2. A
    // height under twice the radius leaves no straight part, giving a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float total = 2 * (half + radius);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rg; ++k) {
        const float phi = -math::PI * 0.5f + math::PI * 0.5f * Step(k, rg);
        const Vec2 n(std::cos(phi), std::sin(phi));
        const float y = -half + radius * n.y;
        profile.push_back({radius * n.x, y, n, (y + half + radius) / total});
    }
    // Starts at the equator again, half higher up; the quads between the last row below and this
    // first row form the straight wall.
    for (int k = 0; k <= rg; ++k) {
        const float phi = math::PI * 0.5f * Step(k, rg);
        const Vec2 n(std::cos(phi), std::sin(phi));
        const float y = half + radius * n.y;
        profile.push_back({radius * n.x, y, n, (y + half + radius) / total});
    }
    AddLathe(profile, seg);
}

void MeshBuilder::AddTorus(float radius, float tube, int segments, int sides) {
    const int seg = Segments(segments, 3);
    const int sd = Segments(sides, 3);
    std::vector<ProfilePoint> profile;
    // The closing point repeats the first with v = 1, so the texture wraps around the tube without
    // a reversed strip.
    for (int k = 0; k <= sd; ++k) {
        const float a = 2 * math::PI * Step(k, sd);
        const Vec2 n(std::cos(a), std::sin(a));
        profile.push_back({radius + tube * n.x, tube * n.y, n, Step(k, sd)});
    }
    AddLathe(profile, seg);
}

void MeshBuilder::AddTube(float radius, float innerRadius, float height, int segments) {
    const int seg = Segments(segments, 3);
    const float inner = std::clamp(innerRadius, 0.0f, radius);
    const float hy = height * 0.5f;
    AddLathe({{radius, -hy, {1, 0}, 0}, {radius, hy, {1, 0}, 1}}, seg);
    // The inner wall's normals point to the axis, and AddTriangle winds its faces to match. A bore
    // of 0 needs no wall, and the end discs then close completely.
    if (inner > 0)
        AddLathe({{inner, -hy, {-1, 0}, 0}, {inner, hy, {-1, 0}, 1}}, seg);
    AddDisc(radius, inner, hy, true, seg);
    AddDisc(radius, inner, -hy, false, seg);
}

bool MeshBuilder::BuildPart(const nlohmann::json& part, const std::string& source, const glm::mat4& parent,
                            int depth) {
    if (!part.is_object()) {
        Log::ErrorF("Mesh {}: a part must be an object", source);
        return false;
    }
    try {
        // Scale applies first, then rotation, then translation, so a part's position is not
        // affected by its own scale or rotation, only by its parent's transform.
        glm::mat4 local(1.0f);
        local = glm::translate(local, ReadVec3(part, "position", Vec3(0)));
        local *= glm::mat4_cast(math::Euler(ReadVec3(part, "rotation", Vec3(0))));
        local = glm::scale(local, ReadVec3(part, "scale", Vec3(1)));
        const glm::mat4 transform = parent * local;
        if (auto nested = part.find("mesh"); nested != part.end()) {
            if (!nested->is_string())
                throw std::runtime_error("\"mesh\" must be a resource path");
            const std::string path = nested->get<std::string>();
            const nlohmann::json* other = _resolver ? _resolver(path) : nullptr;
            if (!other)
                throw std::runtime_error("nested mesh \"" + path + "\" not found");
            // Top-level parts have depth 0, so eight levels of nesting pass and a "mesh" key at
            // depth 8 is refused.
            if (depth >= MAX_NESTING)
                throw std::runtime_error("meshes nested too deeply (a mesh that includes itself?)");
            const nlohmann::json& parts = other->contains("parts") ? (*other)["parts"] : *other;
            bool ok = true;
            // Inner errors are logged under the inner path and caught in the inner call, so one
            // bad part does not discard its siblings. Slots come from the inner parts' own
            // "material".
            if (parts.is_array())
                for (const auto& p : parts)
                    ok = BuildPart(p, path, transform, depth + 1) && ok;
            else
                ok = BuildPart(parts, path, transform, depth + 1);
            return ok;
        }
        // A "shape" that is not a string throws here and is caught below; a missing one gives an
        // empty name and ends as an unknown shape.
        const std::string shape = part.value("shape", std::string());
        SetTransform(transform);
        SetSlot(ReadInt(part, "material", 0));
        if (shape == "box") {
            AddBox(glm::max(ReadVec3(part, "size", Vec3(1)), Vec3(0)));
        } else if (shape == "roundedBox") {
            AddRoundedBox(glm::max(ReadVec3(part, "size", Vec3(1)), Vec3(0)), ReadFloat(part, "radius", 0.1f),
                          ReadInt(part, "segments", 3));
        } else if (shape == "cylinder") {
            const float r = Positive(ReadFloat(part, "radius", 0.5f), 0.5f);
            AddCylinder(r, std::max(ReadFloat(part, "radiusTop", r), 0.0f),
                        Positive(ReadFloat(part, "height", 1), 1), ReadInt(part, "segments", 24));
        } else if (shape == "capsule") {
            AddCapsule(Positive(ReadFloat(part, "radius", 0.5f), 0.5f), ReadFloat(part, "height", 2),
                       ReadInt(part, "segments", 24), ReadInt(part, "rings", 6));
        } else if (shape == "sphere") {
            AddSphere(Positive(ReadFloat(part, "radius", 0.5f), 0.5f), ReadInt(part, "segments", 24),
                      ReadInt(part, "rings", 16));
        } else if (shape == "torus") {
            AddTorus(Positive(ReadFloat(part, "radius", 0.5f), 0.5f),
                     Positive(ReadFloat(part, "tube", 0.15f), 0.15f), ReadInt(part, "segments", 32),
                     ReadInt(part, "sides", 12));
        } else if (shape == "tube") {
            const float r = Positive(ReadFloat(part, "radius", 0.5f), 0.5f);
            AddTube(r, ReadFloat(part, "innerRadius", r * 0.8f), Positive(ReadFloat(part, "height", 1), 1),
                    ReadInt(part, "segments", 24));
        } else {
            throw std::runtime_error("unknown shape \"" + shape + "\"");
        }
    } catch (const std::exception& e) {
        Log::ErrorF("Mesh {}: {}; part skipped", source, e.what());
        return false;
    }
    return true;
}

bool MeshBuilder::Build(const nlohmann::json& description, const std::string& source) {
    const nlohmann::json* parts = &description;
    if (description.is_object() && description.contains("parts"))
        parts = &description["parts"];
    // BuildPart stands left of && so that it still runs after an earlier part has failed.
    bool ok = true;
    if (parts->is_array()) {
        for (const auto& part : *parts)
            ok = BuildPart(part, source, glm::mat4(1.0f), 0) && ok;
    } else {
        ok = BuildPart(*parts, source, glm::mat4(1.0f), 0);
    }
    // Restores the defaults, so primitives added directly after a build are not placed by the last
    // part's transform or slot.
    SetTransform(glm::mat4(1.0f));
    SetSlot(0);
    return ok;
}

Mesh MeshBuilder::ToMesh() const {
    Mesh mesh;
    mesh.SetGeometry(_vertices, _slots);
    return mesh;
}

} // namespace engine
