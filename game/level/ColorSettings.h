#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace engine {
class Material;
}

namespace game {

// One set of environment colours: the fog and the colour of the shared material.
class ColorData {
public:
    engine::Color Fog{1, 1, 1, 1};
    engine::Color FirstMaterial{1, 1, 1, 1};
};

// A colour set fixed for one level number.
struct PredefineColorData {
    int LevelNumber = 0;
    game::ColorData ColorData;
};

// The material whose colour a set changes.
struct MaterialsToChangeColor {
    std::shared_ptr<engine::Material> FirstMaterial;
};

// The game's environment colour sets, the sets fixed for particular levels
// and the set of bonus levels, for a colour scheme to apply. A configuration
// asset loaded once on first use; a missing asset gives an empty instance.
class ColorSettings {
public:
    static constexpr std::string_view ResourcePath = "DataSheets/ColorSettings";

    std::vector<ColorData> _colorDatas;
    std::vector<PredefineColorData> _predefineColorDatas;
    MaterialsToChangeColor _materialsToChangeColor;
    ColorData _bonusLevelColorData;

    // The asset, loaded on first use (an empty one when it is missing).
    static const ColorSettings& Instance();
    // Replaces the asset (tests and tools).
    static void SetInstance(ColorSettings settings);

    static const std::vector<ColorData>& GetColorDatas() { return Instance()._colorDatas; }
    static const std::vector<PredefineColorData>& GetPredefineColorDatas() {
        return Instance()._predefineColorDatas;
    }
    static const ColorData& BonusLevelColorData() { return Instance()._bonusLevelColorData; }
    static const MaterialsToChangeColor& GetMaterialsToChangeColor() {
        return Instance()._materialsToChangeColor;
    }
};

void from_json(const nlohmann::json& json, ColorData& data);
void from_json(const nlohmann::json& json, PredefineColorData& data);
// {"_colorDatas": [...], "_predefineColorDatas": [...],
//  "_materialsToChangeColor": {"FirstMaterial": path}, "_bonusLevelColorData": {...}}.
void from_json(const nlohmann::json& json, ColorSettings& settings);

} // namespace game
