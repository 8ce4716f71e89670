#pragma once

#include "engine/routine/Routines.h"
#include "engine/tween/Tween.h"
#include "game/objects/crush/Crush.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The soda can: sprays once its crush progress passes a threshold, shows the
// animator bool "IsCrushed" and a "PlusCola" fill that drains while the wheel
// is far and refills while it is near, and leaves a puddle that shrinks away
// a moment after the crush.
class Soda : public Crush {
public:
    static void Describe(engine::TypeBuilder<Soda>& type);

    void SetAnimationPlusValue(float value) override;
    void SetIsCrushed(bool value) override;
    void ResetState() override;

    float PlusCola() const { return _plusCola; }
    // Clamped to [0, 1], stored and shown through the animator float "PlusCola".
    void SetPlusCola(float value);
    bool ParticlePlayed() const { return _particlePlayed; }

    void SetParts(engine::ParticleSystem* spray, engine::Transform* puddle);

    // Ids of the animator bool "IsCrushed" and float "PlusCola".
    static int Crushed();
    static int PlusColaKey();

protected:
    void OnCreated() override;
    void FixedUpdate() override;

private:
    void StartSpray();
    void StopSpray();
    void StartPuddleRoutine();
    engine::Routine ShrinkPuddleLater();

    engine::ParticleSystem* _particleSystem = nullptr;
    float _patcicleCrushValue = 0.3f;
    // The puddle's transform (its renderer is a child mesh that scales with it).
    engine::Transform* _puddle = nullptr;
    float _delayToScalePuddle = 1;
    float _scaleDuration = 0.5f;
    float _maxDistance = 1;
    float _plusCola = 0;
    bool _particlePlayed = false;
    // The wait fixed at creation.
    float _preparedDelay = 1;
    engine::RoutineHandle _waitRoutine;
    engine::Tween _shrinkTween;
};

} // namespace game
