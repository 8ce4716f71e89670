#pragma once

#include "engine/core/EnumTable.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/common/ChunkType.h"

#include <memory>
#include <string_view>

namespace engine {
template <typename T> class TypeBuilder;
class Image;
class Sprite;
} // namespace engine

namespace game {

// One cell of a shop tab: the picture of its reward, a lock while the reward
// is locked, and a background that tells locked, unlocked and highlighted
// apart. Created by its tab's list; follows every reward unlock of the game
// while it lives. The random roll highlights a cell with a short scale shake.
class ShopItem : public engine::Component {
public:
    enum class State { Locked = 0, Disable = 1, Active = 2 };

    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ShopItem>& type);
    void Start() override;
    void OnDestroy() override;

    ChunkType RewardKey() const { return _rewardKey; }
    void SetRewardKey(ChunkType reward) { _rewardKey = reward; }

    State MyState() const { return _myState; }
    // Stores the state and applies its look.
    void SetMyState(State state);
    bool IsLocked() const { return _myState == State::Locked; }
    // Every cell of this game counts as a display cell that cannot be won
    // from the shop itself.
    bool IsFake() const { return true; }

    // Runs on every reward unlock, whichever reward it was: shows the cell's
    // own reward as unlocked or locked.
    void SneakerSelectedChanged(ChunkType rewardKey);
    // Kills a running highlight and applies the look of the current state.
    void UpdateState();
    // True for the cell of the newest reward unlocked, which shows the live
    // 3D display (the render texture NEWEST_REWARD_DISPLAY) instead of its picture.
    bool ShowsNewestReward() const;
    static constexpr std::string_view NEWEST_REWARD_DISPLAY = "Preview";
    // The roll highlight: a scale shake of `time` seconds, tinted while it runs.
    void PlaySelectRandom(float time);

    // Scene data.
    engine::Image* _backGround = nullptr;
    engine::Image* _boots = nullptr;
    engine::Image* _lockIcon = nullptr;
    ChunkType _rewardKey = ChunkType::Toothpaste;
    std::shared_ptr<const engine::Sprite> _enableSprite;
    std::shared_ptr<const engine::Sprite> _disableSprite;
    engine::Color _enableColor{1, 1, 1, 1};
    engine::Color _disableColor{1, 1, 1, 1};
    engine::Color _openColor{0.94f, 1, 0.94f, 0.66f};

private:
    void ApplyBackground(const std::shared_ptr<const engine::Sprite>& sprite, const engine::Color& color);
    void ShowNewestLive();

    State _myState = State::Locked;
    // The reward's picture, shown while the cell is not the newest reward's.
    std::shared_ptr<const engine::Sprite> _picture;
    engine::Tween _selectRandomTween;
    engine::ScopedConnection _rewardUnlocked;
};

} // namespace game

template <> struct engine::EnumTable<game::ShopItem::State> {
    static constexpr engine::EnumEntry<game::ShopItem::State> entries[] = {
        {game::ShopItem::State::Locked, "Locked"},
        {game::ShopItem::State::Disable, "Disable"},
        {game::ShopItem::State::Active, "Active"},
    };
};
