#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The shading programs materials can use.
enum class ShaderKind {
    Toon,  // banded light from the sun, rim light, emission, fog
    Unlit, // flat colour (and texture), fog
};

// The colours the mesh shaders receive for a material, in the order the GL
// backend's material table holds them (five RGBA texels).
struct ShadedColors {
    Color base{1};
    Color shadow{1};
    Color emission{0};
    Color rim{0};
    Color outline{0}; // colour rgb, strength a
};

// How a material is drawn: its shader, its named colour and float properties
// and an optional texture. The toon shader reads
//   _Color      base colour (white)
//   _ToonColor  tint of the shadowed side, multiplied with the base colour
//   _Intensity  emission added on top (a colour, or a float scaling _Color)
//   _RimColor   colour of the rim light at grazing angles
//   _Outline    strength 0 to 1 of the dark edge where the surface turns
//               away from the eye (1; 0 for ground and walls)
//   _OutlineColor  colour of that edge (the shadow tint, much darker)
// Materials are shared by the renderers that use them (a material asset is
// one object, so animating it changes every user); a renderer asked for its
// own `material()` gets a private copy first.
class Material {
public:
    Material();
    explicit Material(ShaderKind shader);

    // Process-wide id of a property name, for callers that set a property every frame.
    static int PropertyToID(std::string_view name);
    static std::string_view PropertyName(int id);

    // The material asset of a resource path (assets/<path>.json), loaded once
    // and shared; a reset reloads it. Missing or malformed: logged, null.
    static std::shared_ptr<Material> Load(const std::string& path);
    // A material described inline; bad fields are logged with `source`.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& description, const std::string& source);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    ShaderKind shader() const { return _shader; }
    void SetShader(ShaderKind shader);

    // Colour properties. Reading one that was never set gives transparent black.
    void SetColor(std::string_view name, const Color& color) { SetColor(PropertyToID(name), color); }
    void SetColor(int id, const Color& color);
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;
    // Float properties. Reading one that was never set gives 0.
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;
    bool HasProperty(std::string_view name) const;
    bool HasColor(int id) const;
    bool HasFloat(int id) const;

    // `_Color`.
    Color color() const;
    void SetColor(const Color& color);

    const std::shared_ptr<Texture>& mainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture);
    // Drawn blended after the opaque objects (alpha of `_Color` and the texture).
    bool transparent() const { return _transparent; }
    void SetTransparent(bool transparent);

    // Increases with every change, so draw code can tell what changed.
    std::uint64_t version() const { return _version; }

    // Colours the shader receives, with the rules above applied.
    Color ShadedBase() const;
    Color ShadedShadow() const;
    Color ShadedEmission() const;
    Color ShadedRim() const;
    // Outline colour in rgb, its strength in alpha.
    Color ShadedOutline() const;
    // All five, worked out again only after the material changed.
    const ShadedColors& Shaded() const;

private:
    struct ColorProperty {
        int id;
        Color value;
    };
    struct FloatProperty {
        int id;
        float value;
    };

    std::string _name;
    ShaderKind _shader = ShaderKind::Toon;
    std::vector<ColorProperty> _colors;
    std::vector<FloatProperty> _floats;
    std::shared_ptr<Texture> _mainTexture;
    bool _transparent = false;
    std::uint64_t _version = 1;
    mutable ShadedColors _shaded;
    mutable std::uint64_t _shadedVersion = 0;
};

// Material fields of templates: a resource path of a material asset (shared
// with every other user) or an inline description (a material of its own).
void from_json(const nlohmann::json& j, std::shared_ptr<Material>& material);

// Reads a colour written as [r, g, b], [r, g, b, a] (0 to 1) or "#RRGGBB" / "#RRGGBBAA".
// Throws std::runtime_error on anything else.
Color ColorFromJson(const nlohmann::json& j);
// Reads "#RRGGBB" or "#RRGGBBAA"; false (and `out` untouched) when malformed.
bool ParseHexColor(std::string_view text, Color& out);

} // namespace engine
