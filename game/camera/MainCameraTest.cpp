/*
 * Connects three static events to a camera rig and a list of particle systems. A finish plays the
 * systems, HideParticles clears and stops them, and Wheel::OnStage passes its anchor to the rig.
 * The particle handlers work on the object that connected them, while the target goes through the
 * static SetCameraTarget to the recorded instance.
 */
#include "game/camera/MainCameraTest.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/CameraRig.h"
#include "game/app/GameController.h"
#include "game/wheel/Wheel.h"

namespace game {

void MainCameraTest::Describe(engine::TypeBuilder<MainCameraTest>& type) {
    type.Field("_particleSystems", &MainCameraTest::_particleSystems);
    type.Field("_cameraRig", &MainCameraTest::_cameraRig);
}

// The pointers are not owned. Awake hides only the systems listed by then, so later ones keep
// their state until the next event.
void MainCameraTest::SetParts(engine::CameraRig* rig, std::vector<engine::ParticleSystem*> particles) {
    _cameraRig = rig;
    _particleSystems = std::move(particles);
}

void MainCameraTest::Awake() {
    _instance = this;
    _gameFinished = engine::Connect(GameController::OnGameFinished, [this] { PlayParticles(); });
    _hideParticles = engine::Connect(GameController::HideParticles, [this] { HideParticles(); });
    _wheelOnStage =
        engine::Connect(Wheel::OnStage, [](engine::Transform* anchor) { SetCameraTarget(anchor); });
    // Authored scenes may have left them playing; they start only on a win.
    HideParticles();
}

void MainCameraTest::OnDestroy() {
    _gameFinished.Disconnect();
    _hideParticles.Disconnect();
    _wheelOnStage.Disconnect();
}

void MainCameraTest::SetCameraTarget(engine::Transform* target) {
    MainCameraTest* self = _instance.Get();
    if (!self || !self->_cameraRig)
        return;
    // A null target is passed on as null, not ignored.
    self->_cameraRig->SetTarget(target ? &target->GetGameObject() : nullptr);
}

void MainCameraTest::PlayParticles() {
    for (engine::ParticleSystem* particles : _particleSystems)
        if (particles)
            particles->Play();
}

void MainCameraTest::HideParticles() {
    for (engine::ParticleSystem* particles : _particleSystems)
        if (particles) {
            particles->Clear();
            particles->Stop();
        }
}

} // namespace game
