/*
 * Reads the environment colour sets from JSON and keeps them in one instance shared by the whole
 * program. The first call to Instance loads the asset into the slot, and later calls return that
 * same object. SetInstance and the reset hook destroy the held object, so a reference obtained
 * before either of them must not be used afterwards.
 */
#include "game/level/ColorSettings.h"

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/Reset.h"
#include "engine/render/Material.h"
#include "game/level/ColorJson.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace game {
namespace {

// A function-local static is built on its first call, so the slot is usable whatever order the
// static objects of other source files are built in.
std::unique_ptr<ColorSettings>& InstanceSlot() {
    static std::unique_ptr<ColorSettings> instance;
    return instance;
}

const engine::ResetHook RESET{[] { InstanceSlot().reset(); }};

} // namespace

const ColorSettings& ColorSettings::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) {
        auto loaded = engine::Resources::Load<ColorSettings>(std::string(ResourcePath));
        slot = loaded ? std::make_unique<ColorSettings>(*loaded) : std::make_unique<ColorSettings>();
    }
    return *slot;
}

void ColorSettings::SetInstance(ColorSettings settings) {
    InstanceSlot() = std::make_unique<ColorSettings>(std::move(settings));
}

void from_json(const nlohmann::json& json, ColorData& data) {
    data = ColorData{};
    if (auto it = json.find("Fog"); it != json.end())
        data.Fog = ColorFromJson(*it);
    if (auto it = json.find("FirstMaterial"); it != json.end())
        data.FirstMaterial = ColorFromJson(*it);
}

void from_json(const nlohmann::json& json, PredefineColorData& data) {
    data = PredefineColorData{};
    data.LevelNumber = engine::JsonRecord::Whole(json, "LevelNumber", 0);
    if (auto it = json.find("ColorData"); it != json.end())
        it->get_to(data.ColorData);
}

// Starting from a fresh value gives absent keys their defaults and keeps nothing from an earlier
// read. A missing or non-string material path leaves the material pointer null.
void from_json(const nlohmann::json& json, ColorSettings& settings) {
    settings = ColorSettings{};
    if (auto it = json.find("_colorDatas"); it != json.end())
        it->get_to(settings._colorDatas);
    if (auto it = json.find("_predefineColorDatas"); it != json.end())
        it->get_to(settings._predefineColorDatas);
    if (auto it = json.find("_materialsToChangeColor"); it != json.end())
        if (auto material = it->find("FirstMaterial"); material != it->end() && material->is_string())
            settings._materialsToChangeColor.FirstMaterial =
                engine::Material::Load(material->get<std::string>());
    if (auto it = json.find("_bonusLevelColorData"); it != json.end())
        it->get_to(settings._bonusLevelColorData);
}

} // namespace game
