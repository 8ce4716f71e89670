#pragma once

#include "engine/core/EnumTable.h"

namespace engine {

// The standard easing curves of the game's animations. A tween maps its
// normalised time t in [0, 1] through one of these before it interpolates;
// the Back curves take an overshoot that says how far they swing past their
// ends. Data and logs name them through EnumTable<Ease>.
enum class Ease {
    Linear,
    OutQuad,
    InOutQuad,
    InCirc,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// The overshoot the Back curves use unless one is given.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

// The eased value of `t` (expected in [0, 1]); exact 0 at t = 0 and 1 at t = 1.
float EaseValue(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT);

} // namespace engine

// The names of the eases as data and logs write them ("OutBack").
template <> struct engine::EnumTable<engine::Ease> {
    static constexpr engine::EnumEntry<engine::Ease> entries[] = {
        {engine::Ease::Linear, "Linear"},       {engine::Ease::OutQuad, "OutQuad"},
        {engine::Ease::InOutQuad, "InOutQuad"}, {engine::Ease::InCirc, "InCirc"},
        {engine::Ease::InBack, "InBack"},       {engine::Ease::OutBack, "OutBack"},
        {engine::Ease::InOutBack, "InOutBack"}, {engine::Ease::OutBounce, "OutBounce"},
    };
};
