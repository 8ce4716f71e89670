/*
 * Squashes a toothpaste tube and plays a paste effect matching its colour partway through.
 * RandomView draws the colour, sets the mesh and takes a particle from the pool, which the tube
 * holds until progress passes the threshold. ResetState hands the particle back, so RandomView has
 * to run again before the next crush can show paste.
 */
#include "game/objects/crush/Paste.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/objects/colors/PasteConfigCash.h"
#include "game/pool/BaseParticlePaste.h"
#include "game/pool/PoolObjects.h"

namespace game {

void Paste::Describe(engine::TypeBuilder<Paste>& type) {
    type.Inherit<Crush>();
    type.Field("_playParticleValue", &Paste::_playParticleValue);
    type.Field("_skinnedMeshRenderer", &Paste::_skinnedMeshRenderer);
    type.Field("_particParent", &Paste::_particParent);
}

void Paste::SetParts(engine::SkinnedMeshRenderer* tube, engine::Transform* particleParent) {
    _skinnedMeshRenderer = tube;
    _particParent = particleParent;
}

PasteColors Paste::RandomState() {
    return AllColors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(AllColors.size())))];
}

void Paste::RandomView() {
    _currentColor = RandomState();
    _pasteConfig = PasteConfigCash::GetConfig(_currentColor);
    ApplyConfig(_currentColor);
}

void Paste::ApplyConfig(PasteColors color) {
    if (_skinnedMeshRenderer && _pasteConfig.Mesh)
        _skinnedMeshRenderer->SetSharedMesh(_pasteConfig.Mesh);
    // The particle of the previous colour goes back first; overwriting the pointer would lose it
    // to the pool.
    ReleaseParticle();
    const engine::Vec3 origin(0, 0, 0);
    const engine::Quat identity(1, 0, 0, 0);
    BaseParticlePaste* particle = nullptr;
    switch (color) {
    case PasteColors::Red:
        particle = PoolObjects::Get<PasteParticleRed>(_particParent, origin, identity);
        break;
    case PasteColors::Blue:
        particle = PoolObjects::Get<PasteParticleBlue>(_particParent, origin, identity);
        break;
    case PasteColors::Green:
        particle = PoolObjects::Get<PasteParticleGreen>(_particParent, origin, identity);
        break;
    }
    _baseParticlePaste = particle;
    // The life reference is kept beside the raw pointer, to tell later whether the particle still
    // exists.
    _particleLife = particle ? particle->Life() : engine::LifeRef{};
    if (particle)
        particle->GetTransform().SetLocalEulerAngles(engine::Vec3(0, 0, 0));
}

void Paste::SetAnimationPlusValue(float value) {
    Crush::SetAnimationPlusValue(value);
    // Tests the incoming value rather than the stored progress. With the default threshold 0.3
    // does not start the paste, but 0.31 does.
    if (value > _playParticleValue)
        PlayParticle();
}

void Paste::PlayParticle() {
    if (_particlePlayed)
        return;
    // Set before the particle is checked, so a tube without one does not try again on later
    // frames; ResetState clears it.
    _particlePlayed = true;
    if (!_baseParticlePaste || _particleLife.expired())
        return;
    _baseParticlePaste->GetGameObject().SetActive(true);
    _baseParticlePaste->PlayParticle();
}

void Paste::ReleaseParticle() {
    // A particle destroyed in the meantime must not be handed to the pool, so its pointer is just
    // dropped.
    if (_baseParticlePaste && !_particleLife.expired())
        PoolObjects::Release(_baseParticlePaste, true);
    _baseParticlePaste = nullptr;
    _particleLife.reset();
}

void Paste::ResetState() {
    Crush::ResetState();
    _particlePlayed = false;
    ReleaseParticle();
}

} // namespace game
