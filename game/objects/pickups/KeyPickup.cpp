/*
 * OnEnable and RandomView both reach PrepareForLevel, where the first instance to run on a key
 * level with room claims the key through the static _claimedLevel; wheel contact then hides it and
 * counts it.
 */
#include "game/objects/pickups/KeyPickup.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/common/GameSounds.h"
#include "game/pool/EffectClasses.h"
#include "game/pool/EffectPool.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/wheel/WheelCollisions.h"

namespace game {

bool KeyPickup::IsKeyLevel(int level) {
    // Levels 3, 6 and 9 pass; 0 also divides evenly, so the lower bound rejects it.
    return level >= FIRST_KEY_LEVEL && level % KEY_LEVEL_STEP == 0;
}

void KeyPickup::OnEnable() {
    PrepareForLevel();
}

void KeyPickup::RandomView() {
    PrepareForLevel();
}

void KeyPickup::PrepareForLevel() {
    const int level = PlayerData::CurrentLevel();
    // A repeat call for the same level must stop here, or this key would meet its own claim below
    // and hide.
    if (_preparedLevel == level)
        return;
    _preparedLevel = level;
    _taken = false;
    _hasKey = IsKeyLevel(level) && _claimedLevel != level &&
              ChestRoomController::CountKeys() < ChestRoomController::MaxKeys;
    if (_hasKey)
        _claimedLevel = level;
    SetShown(_hasKey);
}

void KeyPickup::ResetState() {
    SetShown(_hasKey && !_taken);
}

void KeyPickup::OnTriggerEnter2D(engine::Collider2D& other) {
    // _shown drops at the first contact, so another trigger cannot add a second key.
    if (!_shown || !other.GetGameObject().CompareTag(WheelCollisions::TagWheel))
        return;
    _taken = true;
    SetShown(false);
    GameSounds::Play(GameSound::Key);
    EffectPool::GetEffect<KeyPickupParticle>(GetTransform().position(), engine::Vec3(-90, 0, 0), nullptr, 0,
                                             true);
    ChestRoomController::PickUpKey();
}

void KeyPickup::SetShown(bool shown) {
    _shown = shown;
    if (_visual)
        _visual->SetActive(shown);
}

void KeyPickup::Describe(engine::TypeBuilder<KeyPickup>& type) {
    type.Field("_visual", &KeyPickup::_visual);
}

} // namespace game
