#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

class CollectedCrystalIndicator;

// The game page's panel of a bonus level: in place of the ordinary top panel
// it names the level a bonus level and counts the crystals collected on it as
// the wheel rolls over them. Shown while a bonus level stands, hidden otherwise.
class BonusLevelPanel : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<BonusLevelPanel>& type);

    // The panel shown during a bonus level (scene data).
    engine::GameObject* _panel = nullptr;
    // Its count of collected crystals (scene data).
    CollectedCrystalIndicator* _collected = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh(bool isBonusLevel);

    engine::ScopedConnection _spawned;
    engine::ScopedConnection _picked;
};

} // namespace game
