#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
template <typename T> class TypeBuilder;
class Text;
} // namespace engine

namespace game {

// Shows "LEVEL n" for the level being played, following the stored level number.
class LevelIndicator : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<LevelIndicator>& type);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Sets the text to "LEVEL {level}".
    void CurrentLevelChanged(int level);
    // The text shown for a level number.
    static std::string LevelText(int level);

    // The label (scene data).
    engine::Text* _text = nullptr;

private:
    engine::ScopedConnection _levelChanged;
};

} // namespace game
