#pragma once

#include "engine/scene/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
class Text;
} // namespace engine

namespace game {

// A plain counter of the crystals collected in the run, set by its page.
class CollectedCrystalIndicator : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<CollectedCrystalIndicator>& type);
    // Shows the count in decimal.
    void SetValue(int count);

    // The label (scene data).
    engine::Text* _countCrystalPickaped = nullptr;
};

} // namespace game
