#pragma once

#include "engine/assets/Resources.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// A picture cut from a texture: the pixel rectangle it covers, its pivot and
// how many pixels make one world unit. Sprites come from PNG files of the
// asset folder or are generated shapes; both are shared by resource path.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, const Vec4& rect, const Vec2& pivot = Vec2(0.5f),
           float pixelsPerUnit = 100.0f);

    // The sprite of a resource path, loaded once and shared:
    //   "sprites/Crystal"   assets/sprites/Crystal.png
    //   "shape:circle", "shape:roundedRect", "shape:square", "shape:ring", "shape:star", "shape:softDot"
    //                       generated 128-pixel white shapes (tinted by their renderer)
    // Missing or unreadable files are logged once and give null.
    static std::shared_ptr<const Sprite> Load(const std::string& path);

    const std::string& name() const { return _name; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    // x, y, width, height in pixels of the texture (y from the bottom).
    const Vec4& rect() const { return _rect; }
    // Texture coordinates of the rectangle: min.x, min.y, max.x, max.y.
    Vec4 uv() const;
    const Vec2& pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units.
    Vec2 worldSize() const { return Vec2(_rect.z, _rect.w) / _pixelsPerUnit; }

private:
    std::string _name;
    std::shared_ptr<Texture> _texture;
    Vec4 _rect;
    Vec2 _pivot;
    float _pixelsPerUnit;
};

// Sprite fields of templates name a resource path; loading goes through Sprite::Load.
template <> struct AssetLoader<Sprite> {
    static std::shared_ptr<const Sprite> Load(std::string_view path) {
        return Sprite::Load(std::string(path));
    }
};

} // namespace engine
