#pragma once

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string_view>

namespace engine::Tweens {

// A colour property of a material (for example "_ToonColor" or "_Intensity"),
// from its value when the tween starts. The tween shares ownership of the
// material, so it stays valid however long the tween runs.
Tween ToColor(std::shared_ptr<Material> material, std::string_view property, const Color& end,
              float duration);
Tween ToColor(std::shared_ptr<Material> material, int propertyId, const Color& end, float duration);
// A float property of a material.
Tween ToFloat(std::shared_ptr<Material> material, std::string_view property, float end, float duration);

} // namespace engine::Tweens
