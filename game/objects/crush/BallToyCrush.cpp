/*
 * Gives a breakable ball a random colour and turn, and plays an effect of that colour when it
 * breaks. RandomView picks the colour and fits the meshes; the inherited progress rule later calls
 * CrushObject, which spawns the burst from the colour stored then. ResetState returns a burst that
 * is still running to the pool. The ball keeps only a Ref to the burst, which belongs to the pool.
 */
#include "game/objects/crush/BallToyCrush.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "game/objects/colors/BallToyCashConfigs.h"
#include "game/pool/EffectClasses.h"
#include "game/pool/EffectPool.h"

namespace game {

void BallToyCrush::Describe(engine::TypeBuilder<BallToyCrush>& type) {
    type.Inherit<CrushRubik>();
    type.Field("_soloObject", &BallToyCrush::_soloObject);
    type.Field("_crushablObjects", &BallToyCrush::_crushablObjects);
    type.Field("_maxRotationY", &BallToyCrush::_maxRotationY);
}

void BallToyCrush::SetParts(engine::MeshFilter* solo, std::vector<engine::MeshFilter*> pieces) {
    _soloObject = solo;
    _crushablObjects = std::move(pieces);
}

void BallToyCrush::Awake() {
    Crush::Awake();
    // The burst plays as a child of the ball.
    GetTransform().ReserveChildren(GetTransform().childCount() + 1);
}

BallToyColor BallToyCrush::RandomState() {
    // Relies on the integer Range leaving out its upper bound: with five colours the index must
    // stay within 0 to 4.
    return BallToyStated[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(BallToyStated.size())))];
}

void BallToyCrush::RandomView() {
    _currentState = RandomState();
    // The config is held by value with its own shared pointers, which keeps the meshes alive while
    // this ball uses them.
    _currentConfig = BallToyCashConfigs::GetConfig(_currentState);
    // With no mesh in the config the filter is left alone, so the ball keeps the shape it had
    // before.
    if (_soloObject && _currentConfig.SoloMesh)
        _soloObject->SetSharedMesh(_currentConfig.SoloMesh);
    // Mesh and piece counts may differ. Six meshes for four pieces log an error and fill pieces 0
    // to 3; three meshes for four pieces leave the last piece's mesh unchanged, without a message.
    const std::size_t pieces = _currentConfig._closedMesh.size();
    if (pieces > _crushablObjects.size())
        engine::Log::ErrorF("{}: {} piece meshes for {} pieces; the extra meshes are not shown",
                            GetGameObject().name(), pieces, _crushablObjects.size());
    for (std::size_t i = 0; i < pieces && i < _crushablObjects.size(); ++i)
        if (_crushablObjects[i] && _currentConfig.GetClosedMesh(i))
            _crushablObjects[i]->SetSharedMesh(_currentConfig.GetClosedMesh(i));
    // A reused ball may still be in its broken pose, so the animator goes back to idle and the
    // break flag is lowered.
    if (engine::Animator* animator = AnimatorOrNull()) {
        animator->Play("Idle");
        animator->SetBool(Boom1(), false);
    }
    const float r = engine::Random::Range(-_maxRotationY, _maxRotationY);
    GetTransform().SetEulerAngles(engine::Vec3(0, r, 0));
}

void BallToyCrush::CrushObject() {
    // The base switches to the broken look first; the burst is added on top of it.
    CrushRubik::CrushObject();
    SpawnBurst();
}

void BallToyCrush::SpawnBurst() {
    const engine::Vec3 origin(0, 0, 0);
    const engine::Vec3 turn(-90, 0, 0);
    engine::Transform* self = &GetTransform();
    BaseEffect* burst = nullptr;
    switch (_currentState) {
    case BallToyColor::Red:
        burst = EffectPool::GetEffect<BallToyParticleRed>(origin, turn, self, -1, true);
        break;
    case BallToyColor::Green:
        burst = EffectPool::GetEffect<BallToyParticleGreen>(origin, turn, self, -1, true);
        break;
    case BallToyColor::Blue:
        burst = EffectPool::GetEffect<BallToyParticleBlue>(origin, turn, self, -1, true);
        break;
    case BallToyColor::Orange:
        burst = EffectPool::GetEffect<BallToyParticleOrange>(origin, turn, self, -1, true);
        break;
    case BallToyColor::Yellow:
        burst = EffectPool::GetEffect<BallToyParticleYellow>(origin, turn, self, -1, true);
        break;
    }
    _burst = burst;
}

void BallToyCrush::ResetState() {
    CrushRubik::ResetState();
    // A burst still under the ball when its chunk is parked would be parked
    // with it, its return to the pool stopped for good; give it back now.
    BaseEffect* burst = _burst.Get();
    // The parent test leaves alone a burst that has already moved out from under this ball.
    if (burst && burst->WaitDestroy().IsRunning() && burst->GetTransform().IsChildOf(GetTransform()))
        burst->ReturnToPool();
    _burst = engine::Ref<BaseEffect>();
}

} // namespace game
