/*
 * Turns a resource path into a shared sprite, either by decoding a PNG or by computing a white
 * shape whose alpha comes from a distance function. Sprite::Load looks in the cache first, then
 * picks the source by the path's prefix, wraps the whole texture in a sprite and stores the
 * result. For shapes, GenerateShape chooses a distance function and ShapeTexture samples it once
 * per pixel. The cache shares ownership with callers, so emptying it leaves sprites still in use
 * alive.
 */
#include "engine/render/Sprite.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Rgba.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <unordered_map>

namespace engine {
namespace {
constexpr int SHAPE_SIZE = 128;

std::unordered_map<std::string, std::shared_ptr<const Sprite>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Sprite>> cache;
    return cache;
}

// Emptying the map also forgets cached failures, so a path that gave null is tried again on its
// next load.
const ResetHook RESET{[] { Cache().clear(); }};

// Signed distance (in pixels, negative inside) of a generated shape at p,
// with p measured from the centre of the image.
using Distance = std::function<float(Vec2 p)>;

// Shrinks the box by the radius, measures to that inner box and subtracts the radius again. With
// half 63 and radius 25.2, the point (63, 0) gives q = (25.2, -37.8), so 25.2 + 0 - 25.2 = 0, on
// the edge. The min term supplies the depth when both parts of q are negative.
float RoundedBoxDistance(Vec2 p, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float StarDistance(Vec2 p, float outer, float inner) {
    // Distance to a five-pointed star: fold into one of the ten wedges and
    // measure against the edge from an outer tip to an inner corner.
    const float wedge = math::PI / 5;
    // With x passed first the angle runs from the +y axis, which puts a tip at the top. Adding a
    // full turn keeps fmod's input positive.
    float angle = std::atan2(p.x, p.y);
    angle = std::fmod(angle + 2 * math::PI, 2 * wedge);
    // Mirrors the second half of each 72-degree sector onto the first: 50 degrees becomes 22, so
    // one edge serves all ten.
    if (angle > wedge)
        angle = 2 * wedge - angle;
    const Vec2 q = glm::length(p) * Vec2(std::sin(angle), std::cos(angle));
    const Vec2 a(0, outer);
    const Vec2 b = inner * Vec2(std::sin(wedge), std::cos(wedge));
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    const float d = glm::length(q - (a + ab * t));
    const float side = ab.x * (q.y - a.y) - ab.y * (q.x - a.x);
    // The centre lies on the negative side of every edge.
    return side < 0 ? -d : d;
}

std::shared_ptr<Texture> ShapeTexture(const Distance& distance) {
    std::vector<std::uint8_t> pixels(RgbaBytes(SHAPE_SIZE, SHAPE_SIZE));
    const float c = SHAPE_SIZE * 0.5f;
    for (int y = 0; y < SHAPE_SIZE; ++y)
        for (int x = 0; x < SHAPE_SIZE; ++x) {
            // One pixel of anti-aliasing at the edge.
            const float d = distance(Vec2(x, y) + 0.5f - c);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            std::uint8_t* px = &pixels[RgbaOffset(x, y, SHAPE_SIZE)];
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    return std::make_shared<Texture>(SHAPE_SIZE, SHAPE_SIZE, std::move(pixels));
}

std::shared_ptr<Texture> GenerateShape(const std::string& shape) {
    // One pixel short of the image's half: the outermost pixel centres lie at 63.5, half a pixel
    // outside 63, and get coverage 0.
    const float half = SHAPE_SIZE * 0.5f - 1;
    if (shape == "circle")
        return ShapeTexture([half](Vec2 p) { return glm::length(p) - half; });
    if (shape == "ring")
        return ShapeTexture([half](Vec2 p) { return std::abs(glm::length(p) - half * 0.8f) - half * 0.2f; });
    if (shape == "roundedRect")
        return ShapeTexture([half](Vec2 p) { return RoundedBoxDistance(p, Vec2(half), half * 0.4f); });
    if (shape == "square")
        return ShapeTexture([half](Vec2 p) { return RoundedBoxDistance(p, Vec2(half), 0); });
    if (shape == "softDot")
        return ShapeTexture([half](Vec2 p) {
            // A glow: full at the centre, fading to nothing at the edge.
            const float t = std::clamp(glm::length(p) / half, 0.0f, 1.0f);
            // Not a true distance: the smoothstep is shifted to run from -0.5 to 0.5, which
            // ShapeTexture maps to coverage 1 down to 0. Halfway out it gives 0 and so half
            // coverage.
            return -0.5f + (t * t * (3 - 2 * t));
        });
    if (shape == "star")
        return ShapeTexture([half](Vec2 p) { return StarDistance(p, half, half * 0.45f); });
    return nullptr;
}
} // namespace

// A zero or negative scale falls back to 100, so worldSize never divides by zero.
Sprite::Sprite(std::shared_ptr<Texture> texture, const Vec4& rect, const Vec2& pivot, float pixelsPerUnit)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

Vec4 Sprite::uv() const {
    if (!_texture)
        return Vec4(0, 0, 1, 1);
    const float w = static_cast<float>(_texture->width());
    const float h = static_cast<float>(_texture->height());
    return Vec4(_rect.x / w, _rect.y / h, (_rect.x + _rect.z) / w, (_rect.y + _rect.w) / h);
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    std::shared_ptr<Texture> texture;
    if (path.rfind("shape:", 0) == 0) {
        texture = GenerateShape(path.substr(6));
        if (!texture)
            Log::ErrorF("Sprite {}: unknown generated shape", path);
    } else {
        const std::string file = Resources::FindFile(path + ".png");
        if (file.empty())
            Log::ErrorF("Sprite {}: no file {}.png in the asset folders", path, path);
        else
            texture = Texture::LoadFile(file);
    }
    std::shared_ptr<const Sprite> sprite;
    if (texture) {
        // Held as non-const just long enough to set the name; from then on it is shared as const.
        auto made = std::make_shared<Sprite>(texture, Vec4(0, 0, texture->width(), texture->height()));
        made->_name = path;
        sprite = made;
    }
    // Failures are cached too, so a missing file is reported once.
    cache[path] = sprite;
    return sprite;
}

} // namespace engine
