#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
class Text;
} // namespace engine

namespace game {

// The rich-text variant of the level label: shows "LEVEL n" for the level
// being played; without a label set in the scene it uses the one on its own object.
class LevelIndicatorTMP : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<LevelIndicatorTMP>& type);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Sets the text to "LEVEL {level}".
    void CurrentLevelChanged(int level);

    // The label (scene data).
    engine::Text* _text = nullptr;

private:
    engine::ScopedConnection _levelChanged;
};

} // namespace game
