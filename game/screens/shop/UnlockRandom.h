#pragma once

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "game/common/ChunkType.h"

#include <memory>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
class Image;
class ShineEffect;
class Sprite;
class Text;
} // namespace engine

namespace game {

class ButtonScript;
class ShopItem;
class ShopList;

// The shop's random-unlock control: a button with a crystal price that, when
// the player can afford it and the tab has a cell to win, rolls a highlight
// from locked cell to locked cell, fast at first, then slower, until it
// stops. It shows one of three looks: ready (gleaming), not affordable, or
// nothing left to win. No shop cell is winnable in this game, so the control
// settles on the last look and its click rolls nothing; a roll started
// directly unlocks nothing and spends nothing.
class UnlockRandom : public engine::Component {
public:
    enum class States { Enable = 0, Disable = 1, DoNotHaveReward = 2 };

    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<UnlockRandom>& type);
    void Awake() override;
    void OnEnable() override;

    // Chooses and applies the look; `key` is not read.
    void RewardUnlocked(ChunkType key);
    States State() const { return _state; }
    // Stores the look and applies it.
    void SetState(States state);
    // Applies the look of the current state.
    void StateChanged();
    // A cell of the list is locked and winnable.
    bool IsHaveClosedItems();
    bool IsHaveNeedCrystals() const;
    // A random winnable cell; none, logged, when there is none.
    ShopItem* GetReward();
    // Bound to the button: rolls when affordable and something can be won.
    void UnlockRandomButtonClick();
    // Rolls at once, without any test.
    void StartRoll();
    // The roll: highlights cycling through the locked cells with growing times.
    engine::Routine Roll();

    // Scene data.
    ShopList* _shopList = nullptr;
    engine::Image* _backgroundImage = nullptr;
    engine::Text* _unlockRandomCostText = nullptr;
    engine::ShineEffect* _uiShiny = nullptr;
    ButtonScript* _button = nullptr;
    std::shared_ptr<const engine::Sprite> _enableSprite;
    std::shared_ptr<const engine::Sprite> _disableSprite;
    int _unlockRandomCost = 250;
    engine::Vec2 CountTikRange{8, 15};
    engine::Vec2 MinMaxSwitchTime{0.1f, 0.3f};
    engine::AnimationCurve SpeedChangedRule{{0, 0, 0, 0}, {1, 1, 0, 0}};

private:
    std::vector<ShopItem*> _shopItems();

    States _state = States::Enable;
};

} // namespace game

template <> struct engine::EnumTable<game::UnlockRandom::States> {
    static constexpr engine::EnumEntry<game::UnlockRandom::States> entries[] = {
        {game::UnlockRandom::States::Enable, "Enable"},
        {game::UnlockRandom::States::Disable, "Disable"},
        {game::UnlockRandom::States::DoNotHaveReward, "DoNotHaveReward"},
    };
};
