/*
 * Stores a material's properties as two short lists of id and value pairs, and works out from them
 * the five colours the mesh shaders receive. Property names become integer ids through a
 * process-wide table, so lookups compare integers rather than strings. Every setter that affects
 * drawing raises the version, and `Shaded` compares that number to decide whether its cached
 * colours still hold. Materials are built from JSON field by field and kept per path, so users of
 * one path share one object until a reset clears the table.
 */
#include "engine/render/Material.h"

#include "engine/assets/Resources.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace engine {
namespace {
// Property ids describe names, not game state: they stay valid across resets,
// so ids that the game looked up once keep working.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    // An id is an index into this list. The empty entry occupies index 0, so the first registered
    // name gets id 1 and 0 is never handed out. Appending to a deque leaves existing strings in
    // place, which keeps the views returned by `PropertyName` valid.
    std::deque<std::string> names{""};
};

PropertyNames& Names() {
    // Built on first call, because the constants below, and possibly static objects elsewhere,
    // register names during static initialisation.
    static PropertyNames names;
    return names;
}

const int COLOR = Material::PropertyToID("_Color");
const int TOON_COLOR = Material::PropertyToID("_ToonColor");
const int INTENSITY = Material::PropertyToID("_Intensity");
const int RIM_COLOR = Material::PropertyToID("_RimColor");
const int OUTLINE = Material::PropertyToID("_Outline");
const int OUTLINE_COLOR = Material::PropertyToID("_OutlineColor");

// A shadowed side without an authored tint is a cooler, darker base colour.
const Color DEFAULT_TOON(0.62f, 0.6f, 0.78f, 1.0f);
const Color DEFAULT_RIM(1.0f, 1.0f, 1.0f, 0.3f);
// The edge reads as a darker shade of the object's own colour, as drawn toon
// outlines do, rather than as a black line.
constexpr float OUTLINE_SHADE = 0.42f;
constexpr float DEFAULT_OUTLINE = 0.85f;

std::unordered_map<std::string, std::shared_ptr<Material>>& Assets() {
    static std::unordered_map<std::string, std::shared_ptr<Material>> assets;
    return assets;
}

// Materials are reloaded after a reset, so animated colours start from the asset again.
const ResetHook RESET{[] { Assets().clear(); }};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

template <> struct EnumTable<ShaderKind> {
    static constexpr EnumEntry<ShaderKind> entries[] = {{ShaderKind::Toon, "toon"},
                                                        {ShaderKind::Unlit, "unlit"}};
};

// An unknown name is registered even when the caller only reads, as `HasProperty` does, and its
// entry stays for the life of the process.
int Material::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    const std::string key(name);
    if (auto it = n.ids.find(key); it != n.ids.end())
        return it->second;
    // Taken before the push, so it equals the index the new name is about to get.
    const int id = static_cast<int>(n.names.size());
    n.names.push_back(key);
    n.ids.emplace(key, id);
    return id;
}

std::string_view Material::PropertyName(int id) {
    const PropertyNames& n = Names();
    return id > 0 && id < static_cast<int>(n.names.size())
               ? std::string_view(n.names[static_cast<std::size_t>(id)])
               : std::string_view();
}

Material::Material() : Material(ShaderKind::Toon) {}

Material::Material(ShaderKind shader) : _shader(shader) {
    // Gives every material a `_Color`, since reading an unset colour would yield transparent
    // black.
    SetColor(COLOR, Color(1));
}

void Material::SetShader(ShaderKind shader) {
    _shader = shader;
    ++_version;
}

// Overwrites the entry with this id or appends one, so an id appears at most once in the list. The
// version rises even when the value is unchanged. Floats live in a separate list, so one name can
// hold both a colour and a float.
void Material::SetColor(int id, const Color& color) {
    for (ColorProperty& p : _colors)
        if (p.id == id) {
            p.value = color;
            ++_version;
            return;
        }
    _colors.push_back({id, color});
    ++_version;
}

Color Material::GetColor(int id) const {
    for (const ColorProperty& p : _colors)
        if (p.id == id)
            return p.value;
    return Color(0);
}

void Material::SetFloat(int id, float value) {
    for (FloatProperty& p : _floats)
        if (p.id == id) {
            p.value = value;
            ++_version;
            return;
        }
    _floats.push_back({id, value});
    ++_version;
}

float Material::GetFloat(int id) const {
    for (const FloatProperty& p : _floats)
        if (p.id == id)
            return p.value;
    return 0.0f;
}

bool Material::HasColor(int id) const {
    return std::any_of(_colors.begin(), _colors.end(), [id](const ColorProperty& p) { return p.id == id; });
}

bool Material::HasFloat(int id) const {
    return std::any_of(_floats.begin(), _floats.end(), [id](const FloatProperty& p) { return p.id == id; });
}

bool Material::HasProperty(std::string_view name) const {
    const int id = PropertyToID(name);
    return HasColor(id) || HasFloat(id);
}

Color Material::color() const {
    return GetColor(COLOR);
}
void Material::SetColor(const Color& color) {
    SetColor(COLOR, color);
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    _mainTexture = std::move(texture);
    ++_version;
}

void Material::SetTransparent(bool transparent) {
    _transparent = transparent;
    ++_version;
}

Color Material::ShadedBase() const {
    return color();
}

Color Material::ShadedShadow() const {
    const Color tint = HasColor(TOON_COLOR) ? GetColor(TOON_COLOR) : DEFAULT_TOON;
    // The tint's alpha is ignored; opacity comes from the base colour. A base of 0.5 grey with no
    // tint gives (0.31, 0.3, 0.39).
    return Color(Vec3(color()) * Vec3(tint), color().a);
}

Color Material::ShadedEmission() const {
    // The colour form is tested first and wins if both are set. As a float, 2 with a base of (1,
    // 0.5, 0) emits (2, 1, 0); nothing is clamped here.
    if (HasColor(INTENSITY))
        return Color(Vec3(GetColor(INTENSITY)), 0);
    if (HasFloat(INTENSITY))
        return Color(Vec3(color()) * GetFloat(INTENSITY), 0);
    return Color(0);
}

Color Material::ShadedRim() const {
    return HasColor(RIM_COLOR) ? GetColor(RIM_COLOR) : DEFAULT_RIM;
}

// A white material with no other properties gets about (0.26, 0.25, 0.33) at strength 0.85. An
// authored `_Outline` of 1.5 is cut to 1, and the alpha of `_OutlineColor` is dropped.
Color Material::ShadedOutline() const {
    const float strength = std::clamp(HasFloat(OUTLINE) ? GetFloat(OUTLINE) : DEFAULT_OUTLINE, 0.0f, 1.0f);
    const Vec3 colour =
        HasColor(OUTLINE_COLOR) ? Vec3(GetColor(OUTLINE_COLOR)) : Vec3(ShadedShadow()) * OUTLINE_SHADE;
    return Color(colour, strength);
}

const ShadedColors& Material::Shaded() const {
    if (_shadedVersion != _version) {
        // The order must match the fields of `ShadedColors`: all five are colours, so a swap would
        // still compile.
        _shaded = {ShadedBase(), ShadedShadow(), ShadedEmission(), ShadedRim(), ShadedOutline()};
        _shadedVersion = _version;
    }
    return _shaded;
}

bool ParseHexColor(std::string_view text, Color& out) {
    // The length test comes first, so `text[0]` is never read from an empty string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 1; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // `i` takes the values 1, 3, 5 and 7, so `i / 2` gives channels 0 to 3. In "#FF8000" the
        // pair "80" is 8 * 16 + 0 = 128, or about 0.502 for green; alpha keeps its initial 1.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only once every pair has parsed, so a failure leaves the caller's colour as it was.
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

Color ColorFromJson(const nlohmann::json& j) {
    Color c(0, 0, 0, 1);
    if (j.is_string()) {
        if (!ParseHexColor(j.get<std::string>(), c))
            throw std::runtime_error("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
        return c;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        throw std::runtime_error("expected a colour as [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            throw std::runtime_error("expected numbers in the colour");
        // The size check above keeps the index within four channels, and a three-number array
        // keeps alpha 1. Values outside 0 to 1 pass through unchanged.
        c[static_cast<int>(i)] = j[i].get<float>();
    }
    return c;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& description, const std::string& source) {
    auto material = std::make_shared<Material>();
    material->SetName(source);
    if (!description.is_object()) {
        Log::ErrorF("Material {}: expected an object; a plain white material is used", source);
        return material;
    }
    for (const auto& [key, value] : description.items()) {
        // The try block sits inside the loop so that one bad field is logged and skipped while the
        // others still apply. JSON type errors, such as a string for "transparent", are caught
        // here too.
        try {
            if (key == "shader") {
                const auto kind =
                    value.is_string() ? EnumFromName<ShaderKind>(value.get<std::string>()) : std::nullopt;
                if (!kind)
                    throw std::runtime_error("expected \"toon\" or \"unlit\"");
                material->SetShader(*kind);
            } else if (key == "transparent") {
                material->SetTransparent(value.get<bool>());
            } else if (key == "texture") {
                auto sprite = Sprite::Load(value.get<std::string>());
                if (sprite)
                    material->SetMainTexture(sprite->texture());
            } else if (key == "color") {
                material->SetColor(COLOR, ColorFromJson(value));
            } else if (value.is_number()) {
                // Any other key is a property name exactly as written, and the value's type picks
                // the list: "_Intensity": 2 becomes a float, "_Intensity": "#FF0000" a colour.
                material->SetFloat(key, value.get<float>());
            } else {
                material->SetColor(key, ColorFromJson(value));
            }
        } catch (const std::exception& e) {
            Log::ErrorF("Material {}: \"{}\": {}; the property keeps its default", source, key, e.what());
        }
    }
    return material;
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
    auto& assets = Assets();
    if (auto it = assets.find(path); it != assets.end())
        return it->second;
    std::shared_ptr<Material> material;
    if (const nlohmann::json* description = Resources::LoadJson(path))
        material = FromJson(*description, path);
    else
        Log::ErrorF("Material {}: missing or unreadable", path);
    // A failed load is stored as null too, so a missing path is logged once and not tried again
    // until a reset.
    assets[path] = material;
    return material;
}

// The JSON library finds this through argument-dependent lookup, as `Material` is a template
// argument of the pointer. Each inline description creates a new material, even when two are
// identical.
void from_json(const nlohmann::json& j, std::shared_ptr<Material>& material) {
    if (j.is_null())
        material = nullptr;
    else if (j.is_string())
        material = Material::Load(j.get<std::string>());
    else
        material = Material::FromJson(j, "inline material");
}

} // namespace engine
