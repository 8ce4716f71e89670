#pragma once

#include "engine/core/EnumTable.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Reset.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/common/ChunkType.h"
#include "game/progress/ChestRoomRewardConfig.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
class Image;
class ParticleSystem;
class Sprite;
class Text;
} // namespace engine

namespace game {

// One chest of the chest room. Closed it shows the chest; opened with a key
// it bursts, turns to its prize (a crystal amount, or the picture of the main
// reward) and pays it: ordinary amounts fly into the crystal counter, the main
// prize's crystals are credited at once, a main reward is unlocked. Created by
// the room's chest list; every close of the room clears its prize and shuts it.
class ChestRoomItem : public engine::Component {
public:
    enum class State { Close = 0, Open = 1 };

    // The chests may be opened: set once the room has started its chests' appear animation.
    static bool IsRewardReady() { return _isRewardReady; }
    static void SetIsRewardReady(bool value) { _isRewardReady = value; }

    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ChestRoomItem>& type);
    void Awake() override;
    void OnDestroy() override;

    // Draws this chest's prize from the record (the main chest takes the main
    // prize, the others a small amount) and shows it behind the closed chest.
    void SetReward(const ChestRoomRewardConfig& config, bool isMain);
    // The backdrop of the main chest or of an ordinary one.
    void SetBack(bool isMain);
    // Grows the chest picture in after `delay`; `onComplete` is not used.
    void ShowChest(float delay, float duration, std::function<void()> onComplete);
    // The chest picture at scale 0 at once.
    void HideChest();
    void SetGemFinish(engine::Transform* gemFinish) { _gemFinish = gemFinish; }
    // Bound to the chest's control: opens it with a key and pays its prize.
    void ClaimRewardButtonCLick();
    // Flies `count` crystals from the chest into the counter, then `onComplete`.
    void FlyGems(int count, std::function<void()> onComplete);
    void OpenState(bool isForce);
    void CloseState(bool isForce);
    // The opening burst: on for a second, then off.
    void SetEnableParticle(bool enable);
    // The room closed: no prize, shut at once.
    void ChestRoomClose();

    State MyState() const { return _myState; }
    void SetMyState(State state) { _myState = state; }
    std::optional<ChunkType> RewardKey() const { return _rewardKey; }
    int CountCrystals() const { return _countCrystals; }
    const ChestRoomRewardConfig& MyConfig() const { return _myConfig; }

    // Scene data.
    engine::Transform* _gemStart = nullptr;
    engine::Transform* _gemFinish = nullptr;
    engine::Color _chestBackColor{1, 1, 1, 1};
    engine::Color _rewardBackColor{1, 1, 1, 1};
    engine::Image* _back = nullptr;
    float _duration = 0.1f;
    engine::CanvasGroup* _chestGroup = nullptr;
    engine::CanvasGroup* _rewardGroup = nullptr;
    engine::CanvasGroup* _chestGroupImage = nullptr;
    engine::Text* _countCrystalsText = nullptr;
    engine::Image* _rewardCrystal = nullptr;
    engine::Image* _rewardBoots = nullptr;
    std::shared_ptr<const engine::Sprite> _crystalSprite;
    engine::ParticleSystem* _switchStateParticle = nullptr;
    engine::GameObject* _mainRewardBack = nullptr;
    engine::GameObject* _defaultRewardBack = nullptr;

private:
    engine::Routine SwitchParticleOff();

    engine::Tween _stateTween;
    engine::Tween _backTween;
    engine::RoutineHandle _particle;
    std::optional<ChunkType> _rewardKey;
    int _countCrystals = -1;
    ChestRoomRewardConfig _myConfig;
    State _myState = State::Close;
    engine::Tween _showChestTween;
    engine::ScopedConnection _chestRoomClose;

    static inline bool _isRewardReady = false;
    static inline engine::ResetHook _reset{[] { _isRewardReady = false; }};
};

} // namespace game

template <> struct engine::EnumTable<game::ChestRoomItem::State> {
    static constexpr engine::EnumEntry<game::ChestRoomItem::State> entries[] = {
        {game::ChestRoomItem::State::Close, "Close"},
        {game::ChestRoomItem::State::Open, "Open"},
    };
};
