/*
 * Writes animated values to a transform's local properties, and keeps channel values in an
 * unsorted list searched by name.
 */
#include "engine/anim/AnimatedProperty.h"

#include "engine/scene/Transform.h"

namespace engine {
void ApplyToTransform(Transform& target, AnimatedProperty property, const Vec3& value) {
    switch (property) {
    case AnimatedProperty::LocalPosition:
        target.SetLocalPosition(value);
        break;
    case AnimatedProperty::LocalEulerAngles:
        target.SetLocalEulerAngles(value);
        break;
    case AnimatedProperty::LocalScale:
        target.SetLocalScale(value);
        break;
    case AnimatedProperty::Channel:
        break;
    }
}

// Overwrites an existing entry so that names stay unique: Get returns the first match, and with
// duplicates it would go on reporting the oldest value.
void ChannelSet::Set(const std::string& name, float value) {
    for (auto& [n, v] : _values)
        if (n == name) {
            v = value;
            return;
        }
    _values.emplace_back(name, value);
}

std::optional<float> ChannelSet::Get(std::string_view name) const {
    for (const auto& [n, v] : _values)
        if (n == name)
            return v;
    return std::nullopt;
}

} // namespace engine
