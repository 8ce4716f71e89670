#include "game/camera/MainCameraTest.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/CameraRig.h"
#include "game/app/GameController.h"

namespace game {

void MainCameraTest::Describe(engine::TypeBuilder<MainCameraTest>& type) {
    type.Field("_particleSystems", &MainCameraTest::_particleSystems);
    type.Field("_cameraRig", &MainCameraTest::_cameraRig);
}

void MainCameraTest::SetParts(engine::CameraRig* rig, std::vector<engine::ParticleSystem*> particles) {
    _cameraRig = rig;
    _particleSystems = std::move(particles);
}

void MainCameraTest::Awake() {
    _instance = this;
    GameController::OnGameFinished.Subscribe(this, &MainCameraTest::PlayParticles);
    GameController::HideParticles.Subscribe(this, &MainCameraTest::HideParticles);
    _subscribed = true;
    // Authored scenes may have left them playing; they start only on a win.
    HideParticles();
}

void MainCameraTest::OnDestroy() {
    if (_subscribed) {
        GameController::OnGameFinished.Unsubscribe(this, &MainCameraTest::PlayParticles);
        GameController::HideParticles.Unsubscribe(this, &MainCameraTest::HideParticles);
        _subscribed = false;
    }
}

void MainCameraTest::SetCameraTarget(engine::Transform* target) {
    MainCameraTest* self = _instance.Get();
    if (!self || !self->_cameraRig)
        return;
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
