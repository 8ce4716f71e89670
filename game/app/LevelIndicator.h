#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/screens/ILevelLabel.h"

#include <string>

namespace engine {
template <typename T> class TypeBuilder;
class Text;
} // namespace engine

namespace game {

// Shows "LEVEL n" for the level being played, following the stored level
// number; a page can hold it on the level the page was opened for.
class LevelIndicator : public engine::Component, public ILevelLabel {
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
    void Hold(int level) override;
    void Follow() override;

    // The label (scene data).
    engine::Text* _text = nullptr;

private:
    engine::ScopedConnection _levelChanged;
    bool _held = false;
};

} // namespace game
