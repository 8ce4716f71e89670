/*
 * Drives the shop button that rolls over a tab's locked cells. Enabling the component or calling
 * RewardUnlocked recomputes the state from the cells and the crystal balance, and SetState applies
 * its look. A click that passes the checks starts Roll, a coroutine that highlights locked cells
 * one after another, each for a time that SpeedChangedRule shapes.
 */
#include "game/screens/shop/UnlockRandom.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/Routines.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerData.h"
#include "game/screens/shop/ShopItem.h"
#include "game/screens/shop/ShopList.h"
#include "game/widgets/buttons/ButtonScript.h"

#include <algorithm>
#include <string>

namespace game {

void UnlockRandom::Awake() {
    if (_unlockRandomCostText)
        _unlockRandomCostText->SetText(std::to_string(_unlockRandomCost));
}

void UnlockRandom::OnEnable() {
    // The key is a filler: RewardUnlocked ignores it and recomputes the state from scratch.
    RewardUnlocked(ChunkType::Toothpaste);
}

void UnlockRandom::RewardUnlocked(ChunkType) {
    // Cells are checked before crystals, so with nothing left to win the balance does not matter.
    if (!IsHaveClosedItems())
        SetState(States::DoNotHaveReward);
    else
        SetState(IsHaveNeedCrystals() ? States::Enable : States::Disable);
}

void UnlockRandom::SetState(States state) {
    _state = state;
    StateChanged();
}

void UnlockRandom::StateChanged() {
    switch (_state) {
    case States::Enable:
        if (_uiShiny)
            _uiShiny->Play(true);
        if (_backgroundImage)
            _backgroundImage->SetSprite(_enableSprite);
        if (_button)
            _button->AppearAnimated();
        return;
    case States::Disable:
        if (_uiShiny)
            _uiShiny->Stop(true);
        if (_backgroundImage)
            _backgroundImage->SetSprite(_disableSprite);
        return;
    case States::DoNotHaveReward:
        if (_uiShiny)
            _uiShiny->Stop(true);
        if (_button)
            _button->Hide(true);
        return;
    }
    engine::Log::ErrorF("UnlockRandom: state {} is out of range", static_cast<int>(_state));
}

// A cell counts only if it is locked and not fake; as ShopItem::IsFake returns true, the result is
// false and RewardUnlocked picks DoNotHaveReward.
bool UnlockRandom::IsHaveClosedItems() {
    for (ShopItem* item : _shopItems())
        if (item && item->IsLocked() && !item->IsFake())
            return true;
    return false;
}

bool UnlockRandom::IsHaveNeedCrystals() const {
    return PlayerData::CountСrystals() >= _unlockRandomCost;
}

ShopItem* UnlockRandom::GetReward() {
    std::vector<ShopItem*> candidates;
    for (ShopItem* item : _shopItems())
        if (item && item->IsLocked() && !item->IsFake())
            candidates.push_back(item);
    if (candidates.empty()) {
        engine::Log::Error("Все награды заблокированны какого??");
        return nullptr;
    }
    return candidates[engine::Random::Index(candidates.size())];
}

void UnlockRandom::UnlockRandomButtonClick() {
    // GetReward comes last because it logs an error when there is no candidate; the test before it
    // keeps it from being called then.
    if (IsHaveNeedCrystals() && IsHaveClosedItems() && GetReward())
        engine::Routines::Start(*this, Roll());
}

void UnlockRandom::StartRoll() {
    engine::Routines::Start(*this, Roll());
}

engine::Routine UnlockRandom::Roll() {
    float tick = 0;
    const float tickCount = static_cast<float>(
        engine::Random::Range(static_cast<int>(CountTikRange.x), static_cast<int>(CountTikRange.y)));
    std::size_t i = 0;
    // A copy held in the coroutine's frame, so the indices stay valid across the waits.
    const std::vector<ShopItem*> items = _shopItems();
    const auto locked = [&](std::size_t at) { return items[at] && items[at]->IsLocked(); };
    const auto lockedCount =
        std::count_if(items.begin(), items.end(), [](ShopItem* item) { return item && item->IsLocked(); });
    if (lockedCount == 0)
        co_return;
    if (lockedCount == 1) {
        for (std::size_t at = 0; at < items.size(); ++at)
            if (locked(at))
                items[at]->PlaySelectRandom(MinMaxSwitchTime.x);
        co_await engine::WaitForSeconds{MinMaxSwitchTime.x};
        co_return;
    }
    while (true) {
        // The ratio uses the tick before it is raised, so a tickCount of 4 gives 0, 0.25, 0.5,
        // 0.75 and 1: five highlights. A count of zero or less gives 1 at once, a single
        // highlight.
        const float ratio = std::clamp(tickCount > 0 ? tick / tickCount : 1.0f, 0.0f, 1.0f);
        tick += 1;
        // With MinMaxSwitchTime (0.1, 0.5) and a curve value of 0.5 the highlight lasts 0.3
        // seconds.
        const float time =
            MinMaxSwitchTime.x + (MinMaxSwitchTime.y - MinMaxSwitchTime.x) * SpeedChangedRule.Evaluate(ratio);
        if (i >= items.size())
            i = 0;
        std::size_t found = i;
        while (found < items.size() && !locked(found))
            ++found;
        // Wraps to the first locked cell: with nine cells and only 2 and 7 locked, the search
        // after 7 starts at 8, runs out at 9, restarts at 0 and stops at 2. This second scan has
        // no bound, so it relies on a cell staying locked throughout the roll.
        if (found == items.size())
            for (found = 0; !locked(found); ++found) {
            }
        items[found]->PlaySelectRandom(time);
        i = found + 1;
        co_await engine::WaitForSeconds{time};
        if (ratio >= 1)
            co_return;
    }
}

// Returns a copy, empty without a list. Items creates the cells on first use, and a new cell reads
// as Locked until its Start runs.
std::vector<ShopItem*> UnlockRandom::_shopItems() {
    return _shopList ? _shopList->Items() : std::vector<ShopItem*>{};
}

void UnlockRandom::Describe(engine::TypeBuilder<UnlockRandom>& type) {
    type.Field("_shopList", &UnlockRandom::_shopList)
        .Field("_backgroundImage", &UnlockRandom::_backgroundImage)
        .Field("_unlockRandomCostText", &UnlockRandom::_unlockRandomCostText)
        .Field("_uiShiny", &UnlockRandom::_uiShiny)
        .Field("_button", &UnlockRandom::_button)
        .Field("_enableSprite", &UnlockRandom::_enableSprite)
        .Field("_disableSprite", &UnlockRandom::_disableSprite)
        .Field("_unlockRandomCost", &UnlockRandom::_unlockRandomCost)
        .Field("CountTikRange", &UnlockRandom::CountTikRange)
        .Field("MinMaxSwitchTime", &UnlockRandom::MinMaxSwitchTime);
}

} // namespace game
