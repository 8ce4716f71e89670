#include "game/objects/pickups/CrystalPickup.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/common/GameSounds.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/pool/EffectClasses.h"
#include "game/pool/EffectPool.h"
#include "game/wheel/WheelCollisions.h"

#include <limits>

namespace game {
namespace {
// The sparkle bursts where the crystal floated, a little above the road.
const engine::Vec3 SPARKLE_OFFSET(0, 0.5f, 0);

// The turn about the vertical axis by `radians`. The crystals of a level
// spin alike, so a frame works it out once rather than once per crystal.
engine::Quat SpinBy(float radians) {
    static float last = std::numeric_limits<float>::quiet_NaN();
    static engine::Quat turn{1, 0, 0, 0};
    if (radians != last) {
        turn = glm::angleAxis(radians, engine::Vec3(0, 1, 0));
        last = radians;
    }
    return turn;
}
} // namespace

void CrystalPickup::Describe(engine::TypeBuilder<CrystalPickup>& type) {
    type.Field("_model", &CrystalPickup::_model)
        .Field("_collider", &CrystalPickup::_collider)
        .Field("_spinSpeed", &CrystalPickup::_spinSpeed);
}

void CrystalPickup::Awake() {
    if (!_collider)
        _collider = GetComponent<engine::Collider2D>();
    // The pickup sparkle plays as a child of the crystal.
    GetTransform().ReserveChildren(GetTransform().childCount() + 1);
}

void CrystalPickup::Update() {
    if (_isPicked || !_model)
        return;
    engine::Transform& model = _model->transform();
    // A turn about the vertical axis is the same as adding to the Euler y
    // angle (they apply y last), without going through angles every frame
    // for every crystal of the level.
    const float turn = _spinSpeed * engine::Time::deltaTime() * engine::math::DEG2RAD;
    model.SetLocalRotation(SpinBy(turn) * model.localRotation());
}

void CrystalPickup::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_isPicked || !other.GetGameObject().CompareTag(WheelCollisions::TagWheel))
        return;
    Pick();
}

void CrystalPickup::Pick() {
    _isPicked = true;
    GameSounds::Play(GameSound::Crystal);
    CrystalPickaper::SetCountGemsPickaped(CrystalPickaper::CountGemsPickaped() + 1);
    if (_model)
        _model->SetActive(false);
    if (_collider)
        _collider->SetEnabled(false);
    EffectPool::GetEffect<GemPickupParticle>(SPARKLE_OFFSET, engine::Vec3(-90, 0, 0), &GetTransform(), -1,
                                             true);
    AnyPicked.Raise(*this);
}

void CrystalPickup::ResetState() {
    _isPicked = false;
    if (_model)
        _model->SetActive(true);
    if (_collider)
        _collider->SetEnabled(true);
}

} // namespace game
