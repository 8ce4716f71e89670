/*
 * Copies an item's local placement between a transform, a plain record and JSON. Reading starts
 * from the defaults, so a record that lacks a field gets the origin, no rotation or unit scale for
 * it.
 */
#include "game/level/ItemData.h"

#include "engine/assets/JsonRecord.h"
#include "engine/scene/Transform.h"

#include <array>
#include <nlohmann/json.hpp>

namespace game {

void ItemData::Set(const engine::Transform& transform) {
    Position = transform.localPosition();
    Rotation = transform.localRotation();
    Scale = transform.localScale();
}

void ItemData::Load(engine::Transform& transform) const {
    transform.SetLocalPosition(Position);
    transform.SetLocalRotation(Rotation);
    transform.SetLocalScale(Scale);
}

void from_json(const nlohmann::json& json, ItemData& data) {
    data = ItemData{};
    data.Id = engine::JsonRecord::Whole(json, "Id", 0);
    if (auto it = json.find("Position"); it != json.end()) {
        // The fixed-size array makes a list that is too short throw instead of leaving a
        // coordinate unset.
        const auto p = it->get<std::array<float, 3>>();
        data.Position = {p[0], p[1], p[2]};
    }
    if (auto it = json.find("Rotation"); it != json.end()) {
        const auto q = it->get<std::array<float, 4>>();
        // JSON stores the quaternion as x, y, z, w while the constructor takes w first, so [0, 0,
        // 0, 1] becomes Quat(1, 0, 0, 0), the identity.
        data.Rotation = engine::Quat(q[3], q[0], q[1], q[2]);
    }
    if (auto it = json.find("Scale"); it != json.end()) {
        const auto s = it->get<std::array<float, 3>>();
        data.Scale = {s[0], s[1], s[2]};
    }
}

void to_json(nlohmann::json& json, const ItemData& data) {
    json = nlohmann::json{{"Id", data.Id},
                          {"Position", {data.Position.x, data.Position.y, data.Position.z}},
                          {"Rotation", {data.Rotation.x, data.Rotation.y, data.Rotation.z, data.Rotation.w}},
                          {"Scale", {data.Scale.x, data.Scale.y, data.Scale.z}}};
}

} // namespace game
