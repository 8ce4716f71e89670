/*
 * Copies the object's forward axis and `_color` into the shared render settings each time the
 * component is enabled.
 */
#include "game/boot/SunLight.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"

namespace game {

void SunLight::Describe(engine::TypeBuilder<SunLight>& type) {
    type.Field("_color", &SunLight::_color);
}

void SunLight::OnEnable() {
    engine::RenderSettings::SetSunDirection(GetTransform().forward());
    engine::RenderSettings::SetSunColor(_color);
}

} // namespace game
