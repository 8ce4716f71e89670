#pragma once

#include "engine/routine/Routines.h"
#include "engine/scene/Component.h"
#include "game/common/IResetable.h"

namespace engine {
class Collider2D;
class GameObject;
class RendererComponent;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

class Plato;

// A traffic light on the track: red and green alternate at a fixed period,
// starting with a fresh red phase on creation, activation and reset. During
// red its killer plate stands up; during green the plate lies down and the
// light's own collider is enabled. The green lamp blinks through the last
// half second of green, so a player sees red coming; the switch is heard
// only near the wheel.
class TrafficLift : public engine::Component, public IResetable {
public:
    static void Describe(engine::TypeBuilder<TrafficLift>& type);

    // Begins a fresh red phase and the colour routine.
    void StartTrafficLift();
    void ResetState() override { StartTrafficLift(); }

    bool IsRedSignal() const { return _isRedSignal; }
    // True while the green lamp is lit (off between blinks at the end of green).
    bool IsGreenLampLit() const { return !_isRedSignal && _greenLampLit; }

    // Seconds at the end of green in which the green lamp blinks, and the
    // length of one blink (off, then on).
    static constexpr float WARNING_SECONDS = 0.5f;
    static constexpr float BLINK_SECONDS = 0.125f;

    struct Parts {
        engine::RendererComponent* topLamp = nullptr;
        engine::RendererComponent* downLamp = nullptr;
        engine::GameObject* topSphere = nullptr;
        engine::GameObject* downSphere = nullptr;
        engine::Collider2D* collider = nullptr;
        Plato* plato = nullptr;
    };
    void SetParts(const Parts& parts, float changeColorDuration);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine ColorRoutine();
    void ChangeColor();
    // Shows the lamps, spheres, collider and plate of the current signal.
    void ApplySignal();
    void ShowGreenLamp(bool lit);

    engine::RendererComponent* _topSpriteRenderer = nullptr;
    engine::RendererComponent* _downSpriteRenderer = nullptr;
    engine::GameObject* _topSphere = nullptr;
    engine::GameObject* _downSphere = nullptr;
    engine::Collider2D* _collider = nullptr;
    float _changeColorDuration = 2;
    Plato* _plato = nullptr;
    bool _isRedSignal = true;
    bool _greenLampLit = false;
    // Game clock when the current phase began.
    float _phaseStartedAt = 0;
    engine::RoutineHandle _colorRoutine;
};

} // namespace game
