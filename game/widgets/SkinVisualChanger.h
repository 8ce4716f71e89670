#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "game/widgets/Skin.h"

#include <vector>

namespace game {

// Holds the list of looks an object may take; the list is scene data and the
// component has no behaviour of its own.
class SkinVisualChanger : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SkinVisualChanger>& type) {
        type.Field("_skins", &SkinVisualChanger::_skins);
    }

    std::vector<Skin*> _skins;
};

} // namespace game
