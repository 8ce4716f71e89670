/*
 * Builds tweens that read and write one material property through a getter and a setter. The
 * string forms turn the property name into an id once, up front, so the getter and setter work
 * with the id alone.
 */
#include "engine/render/MaterialTweens.h"

namespace engine::Tweens {

Tween ToColor(std::shared_ptr<Material> material, int propertyId, const Color& end, float duration) {
    // A null material is allowed: the getter gives Color(0) and the setter does nothing.
    return Tween::To([material, propertyId] { return material ? material->GetColor(propertyId) : Color(0); },
                     [material, propertyId](Color c) {
                         if (material)
                             material->SetColor(propertyId, c);
                     },
                     end, duration);
}

Tween ToColor(std::shared_ptr<Material> material, std::string_view property, const Color& end,
              float duration) {
    return ToColor(std::move(material), Material::PropertyToID(property), end, duration);
}

Tween ToFloat(std::shared_ptr<Material> material, std::string_view property, float end, float duration) {
    const int id = Material::PropertyToID(property);
    return Tween::To([material, id] { return material ? material->GetFloat(id) : 0.0f; },
                     [material, id](float v) {
                         if (material)
                             material->SetFloat(id, v);
                     },
                     end, duration);
}

} // namespace engine::Tweens
