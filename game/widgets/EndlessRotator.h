#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// A decoration that turns for ever: from creation it adds one turn per loop to
// its own local rotation, linearly, and stops when destroyed. The subclasses
// only choose the axis and the default time per turn.
class EndlessRotator : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<EndlessRotator>& type);
    void Awake() override;
    void OnDestroy() override;

    // Seconds per turn (scene data).
    float _duration = 1;

protected:
    explicit EndlessRotator(const engine::Vec3& turn, float duration) : _duration(duration), _turn(turn) {}

private:
    engine::Vec3 _turn;
    engine::Tween _tween;
    engine::Transform* _transform = nullptr;
};

} // namespace game
