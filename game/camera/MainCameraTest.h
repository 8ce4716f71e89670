#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
class CameraRig;
class ParticleSystem;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// The main camera's game side: points the follow-and-look-at rig at the wheel
// and plays the camera's celebration particles from the winning trigger until
// the player moves on. One lives on the game scene's camera for the whole run.
class MainCameraTest : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<MainCameraTest>& type);

    // Makes the rig follow and look at the transform (the wheel's camera anchor).
    static void SetCameraTarget(engine::Transform* target);
    // The recorded instance, or null.
    static MainCameraTest* Instance() { return _instance.Get(); }

    void SetParts(engine::CameraRig* rig, std::vector<engine::ParticleSystem*> particles);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayParticles();
    void HideParticles();

    std::vector<engine::ParticleSystem*> _particleSystems;
    engine::CameraRig* _cameraRig = nullptr;
    engine::ScopedConnection _gameFinished;
    engine::ScopedConnection _hideParticles;
    engine::ScopedConnection _wheelOnStage;

    static inline engine::Ref<MainCameraTest> _instance;
    static inline engine::ResetHook _reset{[] { _instance = engine::Ref<MainCameraTest>(); }};
};

} // namespace game
