/*
 * Shows a panel while a bonus level stands and keeps its crystal count up to date, by listening to
 * two static events from Awake until OnDestroy and setting the starting state through Refresh.
 */
#include "game/screens/BonusLevelPanel.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/objects/pickups/CrystalPickup.h"
#include "game/shop/CollectedCrystalIndicator.h"

namespace game {

void BonusLevelPanel::Describe(engine::TypeBuilder<BonusLevelPanel>& type) {
    type.Field("_panel", &BonusLevelPanel::_panel).Field("_collected", &BonusLevelPanel::_collected);
}

void BonusLevelPanel::Awake() {
    _spawned =
        engine::Connect(LevelGenerator::IsBonusLevelSpawned, [this](bool isBonus) { Refresh(isBonus); });
    _picked = engine::Connect(CrystalPickup::AnyPicked, [this](CrystalPickup&) {
        if (_collected)
            _collected->SetValue(CrystalPickaper::CountGemsPickaped());
    });
    // A level spawned before this component woke raised its event unheard, so the current state is
    // read once here.
    Refresh(LevelGenerator::IsBonusLevel());
}

void BonusLevelPanel::OnDestroy() {
    _spawned.Disconnect();
    _picked.Disconnect();
}

void BonusLevelPanel::Refresh(bool isBonusLevel) {
    if (_panel)
        _panel->SetActive(isBonusLevel);
    if (_collected)
        _collected->SetValue(CrystalPickaper::CountGemsPickaped());
}

} // namespace game
