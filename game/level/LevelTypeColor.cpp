/*
 * Keeps one colour list for the whole program and answers colour lookups by chunk kind. Static
 * lookups go through a slot filled on demand: the first use copies the loaded asset into it, or an
 * empty object if loading gave nothing, and later uses share that copy until it is replaced or
 * reset. A lookup can itself append to the shared list, which is why it is not const.
 */
#include "game/level/LevelTypeColor.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "game/level/ColorJson.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace game {
namespace {

std::unique_ptr<LevelTypeColor>& InstanceSlot() {
    static std::unique_ptr<LevelTypeColor> instance;
    return instance;
}

// Emptying the slot makes the next Instance() call load the asset again; a reference obtained
// before the reset must not be used after it.
const engine::ResetHook RESET{[] { InstanceSlot().reset(); }};

} // namespace

LevelTypeColor& LevelTypeColor::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) {
        auto loaded = engine::Resources::Load<LevelTypeColor>(std::string(ResourcePath));
        slot = loaded ? std::make_unique<LevelTypeColor>(*loaded) : std::make_unique<LevelTypeColor>();
    }
    return *slot;
}

void LevelTypeColor::SetInstance(LevelTypeColor colors) {
    InstanceSlot() = std::make_unique<LevelTypeColor>(std::move(colors));
}

engine::Color LevelTypeColor::GetColor(ChunkType type) {
    return Instance().GetColorInstance(type);
}

engine::Color LevelTypeColor::GetColorInstance(ChunkType type) {
    // Only a wholly empty list is completed here. With a single pair listed, asking for another
    // kind logs the error and gives red.
    if (Colors.empty())
        OnValidate();
    for (const PairTypeColor& pair : Colors)
        if (pair.Type == type)
            return pair.Color;
    engine::Log::Error("Not fount colorr type");
    return {1, 0, 0, 1};
}

void LevelTypeColor::OnValidate() {
    for (ChunkType type : AllChunkTypes()) {
        const bool listed = std::any_of(Colors.begin(), Colors.end(),
                                        [type](const PairTypeColor& p) { return p.Type == type; });
        if (!listed)
            Colors.push_back(PairTypeColor{type, {1, 1, 1, 1}});
    }
}

void from_json(const nlohmann::json& json, PairTypeColor& pair) {
    pair = PairTypeColor{};
    // A pair without "Type" throws, while one without "Color" stays white.
    json.at("Type").get_to(pair.Type);
    if (auto it = json.find("Color"); it != json.end())
        pair.Color = ColorFromJson(*it);
}

void from_json(const nlohmann::json& json, LevelTypeColor& colors) {
    colors = LevelTypeColor{};
    if (auto it = json.find("Colors"); it != json.end())
        it->get_to(colors.Colors);
}

} // namespace game
