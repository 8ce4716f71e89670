#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Transform;
}

namespace game {

// A placement snapshot of one chunk item: the template it was made from and
// its local position, rotation and scale, so an arrangement of items can be
// saved as data and rebuilt under a chunk's item container.
class ItemData {
public:
    std::int32_t Id = 0;
    engine::Vec3 Position{0, 0, 0};
    engine::Quat Rotation{1, 0, 0, 0};
    engine::Vec3 Scale{1, 1, 1};

    // Copies the transform's local position, rotation and scale (not the id).
    void Set(const engine::Transform& transform);
    // Writes the record's local position, rotation and scale to the transform.
    void Load(engine::Transform& transform) const;
};

// {"Id": n, "Position": [x, y, z], "Rotation": [x, y, z, w], "Scale": [x, y, z]}.
void from_json(const nlohmann::json& json, ItemData& data);
void to_json(nlohmann::json& json, const ItemData& data);

} // namespace game
