/*
 * Switches the camera's fog and background and a shared material between the scene's own colours
 * and the bonus level's. A call that repeats the current state does nothing. The first switch to
 * bonus stores the original colours, and each switch back restores them from that one copy.
 */
#include "game/level/BonusColorScheme.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/level/ColorSettings.h"

namespace game {

void BonusColorScheme::Apply(bool isBonusLevel) {
    if (isBonusLevel == _applied)
        return;
    engine::Camera* camera = engine::Camera::main();
    const auto& material = ColorSettings::GetMaterialsToChangeColor().FirstMaterial;
    if (isBonusLevel) {
        // The scene's own colours are kept once, before the first change.
        if (!_original) {
            // Taken only once, so later bonus levels return to the same first colours.
            Original original;
            original.fog = camera ? camera->fogColor : engine::Color(1, 1, 1, 1);
            original.background = camera ? camera->backgroundColor : engine::Color(1, 1, 1, 1);
            original.material = material ? material->color() : engine::Color(1, 1, 1, 1);
            _original = original;
        }
        const ColorData& bonus = ColorSettings::BonusLevelColorData();
        if (camera) {
            camera->fogColor = bonus.Fog;
            // The background takes the fog colour too, so distant objects fade into it without a
            // visible edge.
            camera->backgroundColor = bonus.Fog;
        }
        if (material)
            material->SetColor(bonus.FirstMaterial);
    } else if (_original) {
        if (camera) {
            camera->fogColor = _original->fog;
            camera->backgroundColor = _original->background;
        }
        if (material)
            material->SetColor(_original->material);
    }
    _applied = isBonusLevel;
}

} // namespace game
