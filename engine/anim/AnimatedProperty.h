#pragma once

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Transform;

// What an animation binding or track drives: a local transform value of an
// object, or a named float channel that other modules read (a material
// colour's alpha, a fill level) without the animation knowing about them.
enum class AnimatedProperty {
    LocalPosition,
    LocalEulerAngles,
    LocalScale,
    Channel, // uses the value's x
};

// Writes a transform property; Channel is not a transform property and is ignored here.
void ApplyToTransform(Transform& target, AnimatedProperty property, const Vec3& value);

// Named float outputs of an animation component, read by other modules each
// frame (polling keeps them free of lifetime ties to the animation).
class ChannelSet {
public:
    void Set(const std::string& name, float value);
    // The channel's value, or nothing if it was never written.
    std::optional<float> Get(std::string_view name) const;
    void Clear() { _values.clear(); }

private:
    std::vector<std::pair<std::string, float>> _values;
};

} // namespace engine

// Names of the properties as templates write them.
template <> struct engine::EnumTable<engine::AnimatedProperty> {
    static constexpr engine::EnumEntry<engine::AnimatedProperty> entries[] = {
        {engine::AnimatedProperty::LocalPosition, "LocalPosition"},
        {engine::AnimatedProperty::LocalEulerAngles, "LocalEulerAngles"},
        {engine::AnimatedProperty::LocalScale, "LocalScale"},
        {engine::AnimatedProperty::Channel, "Channel"},
    };
};
