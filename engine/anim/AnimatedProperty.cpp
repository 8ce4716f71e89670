#include "engine/anim/AnimatedProperty.h"

#include "engine/scene/Transform.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<std::pair<AnimatedProperty, std::string_view>, 4> NAMES{{
    {AnimatedProperty::LocalPosition, "LocalPosition"},
    {AnimatedProperty::LocalEulerAngles, "LocalEulerAngles"},
    {AnimatedProperty::LocalScale, "LocalScale"},
    {AnimatedProperty::Channel, "Channel"},
}};
} // namespace

std::string_view AnimatedPropertyName(AnimatedProperty property) {
    for (const auto& [p, name] : NAMES)
        if (p == property)
            return name;
    return "Unknown";
}

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name) {
    for (const auto& [p, n] : NAMES)
        if (n == name)
            return p;
    return std::nullopt;
}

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
