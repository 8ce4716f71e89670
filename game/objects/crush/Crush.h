#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "game/common/GameSound.h"
#include "game/common/ICrushabl.h"
#include "game/common/IResetable.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Animator;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// How far past the object's own x the wheel's front edge must travel for the
// crush progress to reach 1.
struct CylindSettings {
    float Dist = 1;
};

// {"Dist": 1.2} in templates.
void from_json(const nlohmann::json& json, CylindSettings& settings);

// An everyday object on the track that the wheel crushes by rolling over it.
// Crushing is not physics: from the first touch the object follows the
// wheel's x and turns its advance into a progress from 0 to 1 that only grows,
// drives the animator float "Plus" with it and flips to crushed at 1. Lives
// on a chunk; the chunk resets it when parked or when the level restarts.
class Crush : public engine::Component, public ICrushabl, public IResetable {
public:
    // Raised when the crushed state changes, with the new state.
    engine::Event<bool> IsCrushedChanged;
    // Raised whenever any object of the level becomes crushed (praise words listen).
    static inline engine::Event<Crush&> AnyCrushed;

    static void Describe(engine::TypeBuilder<Crush>& type);

    void SetWheel(engine::Transform& target, float collisionPosition) override;
    float AnimationPlusValue() const { return _animationPlusValue; }
    // Feeds a new progress value through the object's rules.
    virtual void SetAnimationPlusValue(float value);
    bool IsCrushed() const { return _isCrushed; }
    // Stores the crushed state and raises IsCrushedChanged on a change.
    virtual void SetIsCrushed(bool value);
    void ResetState() override;

    // Whether a wheel is being tracked, and the numbers fixed at the touch.
    engine::Transform* Check() const;
    float MaxDistanceToPlus() const { return _maxDistanceToPlus; }
    float ZeroPoint() const { return _zeroPoint; }
    float OffsetX() const { return _offsetX; }
    const CylindSettings& Settings() const { return _cylindSettings; }
    void SetSettings(const CylindSettings& settings) { _cylindSettings = settings; }
    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    // The sound of the object giving way as it becomes crushed, by its family
    // (soft, metal, brittle, juicy).
    GameSound CrushSound() const { return _crushSound; }

    // Id of the animator float "Plus".
    static int Plus();

protected:
    void Awake() override;
    void Update() override;
    // The creation step of the class; subclasses extend it.
    virtual void OnCreated();
    // The per-frame progress rule.
    void Crash();
    void StopTracking();
    engine::Animator* AnimatorOrNull() const { return _animator; }
    engine::Transform& OwnTransform() const { return *_transform; }
    // Writes the progress itself, for subclasses with their own writers.
    void StoreProgress(float value) { _animationPlusValue = value; }

private:
    CylindSettings _cylindSettings;
    GameSound _crushSound = GameSound::Squish;
    engine::Animator* _animator = nullptr;
    engine::Transform* _check = nullptr;
    engine::LifeRef _checkLife;
    engine::Transform* _transform = nullptr;
    float _animationPlusValue = 0;
    bool _isCrushed = false;
    float _offsetX = 0;
    float _collosionPosition = 0;
    float _maxDistanceToPlus = 0;
    float _zeroPoint = 0;

    static inline engine::ResetHook _reset{[] { AnyCrushed.Clear(); }};
};

} // namespace game
