/*
 * Runs one chest of the chest room, from the prize dealt to it to the payout. SetReward stores the
 * prize in _rewardKey and _countCrystals and draws it; a claim later reads these fields to choose
 * how to pay, so they must describe the same prize. OpenState and CloseState swap chest and prize
 * by shrinking one and then growing the other, sharing _stateTween and _backTween. The page's
 * close event clears the prize and puts the chest back for the next SetReward.
 */
#include "game/screens/chestroom/ChestRoomItem.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/common/GameSounds.h"
#include "game/common/TransformExtensions.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/screens/chestroom/ChestRoomPage.h"
#include "game/widgets/fly/CrystalPayout.h"
#include "game/widgets/fly/FlyController.h"

#include <string>

namespace game {
namespace {

constexpr float SHOWN_CHEST_SCALE = 1.1f;
constexpr float SHOW_CHEST_OVERSHOOT = 2;
constexpr float PARTICLE_SECONDS = 1;

void SetShown(engine::Component* part, bool shown) {
    if (part)
        part->GetGameObject().SetActive(shown);
}

} // namespace

void ChestRoomItem::Awake() {
    // The callback captures this and the event belongs to the page class, not to one item, so
    // OnDestroy has to drop the connection.
    _chestRoomClose = engine::Connect(ChestRoomPage::ChestRoomClose, [this] { ChestRoomClose(); });
    CloseState(true);
}

void ChestRoomItem::OnDestroy() {
    _chestRoomClose.Disconnect();
    _stateTween.Kill();
    _backTween.Kill();
    _showChestTween.Kill();
}

void ChestRoomItem::SetReward(const ChestRoomRewardConfig& config, bool isMain) {
    HideChest();
    _myConfig = config;
    SetBack(isMain);
    // A main prize with a key below 0 is paid in crystals. With Key -1 and CrystalReward 500 the
    // count becomes 500 and the label shows it; with a key of 0 or more the count is -1 and the
    // item's picture is shown instead.
    const bool isReward = isMain && static_cast<int>(config.Key) >= 0;
    if (isMain) {
        _rewardKey = config.Key;
        _countCrystals = isReward ? -1 : config.CrystalReward;
    } else {
        // A claim knows an ordinary chest by its empty key, so a key left from an earlier main
        // prize must go. The draw picks one of two amounts, nothing between: 0.7 gives MaxCrystal,
        // 0.5 gives MinCrystal.
        _rewardKey.reset();
        _countCrystals = engine::Random::value() > 0.5f ? config.MaxCrystal : config.MinCrystal;
    }
    if (isReward) {
        if (_rewardBoots) {
            // A key without a reward clears the picture, so the previous item's does not stay.
            const Reward* reward = RewardManager::GetReward(config.Key);
            _rewardBoots->SetSprite(reward ? engine::Resources::Load<engine::Sprite>(reward->Visualize())
                                           : nullptr);
        }
    } else {
        if (_countCrystalsText)
            _countCrystalsText->SetText(std::to_string(_countCrystals));
        if (_rewardCrystal)
            _rewardCrystal->SetSprite(_crystalSprite);
    }
    SetShown(_countCrystalsText, !isReward);
    SetShown(_rewardCrystal, !isReward);
    SetShown(_rewardBoots, isReward);
}

void ChestRoomItem::SetBack(bool isMain) {
    if (_mainRewardBack)
        _mainRewardBack->SetActive(isMain);
    if (_defaultRewardBack)
        _defaultRewardBack->SetActive(!isMain);
}

void ChestRoomItem::ShowChest(float delay, float duration, std::function<void()>) {
    _showChestTween.Kill();
    if (!_chestGroupImage)
        return;
    // Growth starts from the current scale, 0 after HideChest, and OutBack passes 1.1 before
    // settling on it.
    _showChestTween = engine::Tweens::Scale(_chestGroupImage->GetTransform(), SHOWN_CHEST_SCALE, duration)
                          .SetDelay(delay)
                          .SetEase(engine::Ease::OutBack, SHOW_CHEST_OVERSHOOT)
                          .SetTarget(*this);
}

void ChestRoomItem::HideChest() {
    if (_chestGroupImage)
        TransformExtensions::SetLocalScale(_chestGroupImage->GetTransform(), engine::Vec3(0));
}

void ChestRoomItem::ClaimRewardButtonCLick() {
    // OpenState sets State::Open at once, before its animation has run, so a second tap stops here
    // and spends no second key.
    if (!_isRewardReady || !ChestRoomController::IsCanClaimReward() || _myState != State::Close)
        return;
    OpenState(false);
    // A chest opens like the gift box; the main prize is revealed like a box reward.
    GameSounds::Play(_rewardKey && static_cast<int>(*_rewardKey) >= 0 ? GameSound::RewardReveal
                                                                      : GameSound::BoxOpen);
    // The key and what its chest holds are one commit: a quit or a kill
    // never spends a key without paying its prize.
    engine::PlayerStorage::Transaction chest;
    engine::Log::Info("Progress: a chest opened with a key");
    ChestRoomController::RemoveKey();
    // No key flies the drawn crystals, a negative key adds the main prize's crystals straight
    // through PlayerData, and a key of 0 or more unlocks the item.
    if (!_rewardKey) {
        FlyGems(_countCrystals, nullptr);
    } else if (static_cast<int>(*_rewardKey) < 0) {
        engine::Log::InfoF("Progress: {} crystals paid", _countCrystals);
        PlayerData::AddCrystals(_countCrystals);
    } else {
        engine::Log::InfoF("Progress: {} unlocked from a chest", ChunkTypeName(_myConfig.Key));
        RewardManager::UnlockReward(_myConfig.Key);
    }
}

void ChestRoomItem::FlyGems(int count, std::function<void()> onComplete) {
    // Nothing to pay (a minimum of 0, or the record made by default) flies nothing.
    if (count <= 0) {
        if (onComplete)
            onComplete();
        return;
    }
    CrystalPayout::FlyGems(FlyController::Instance(), count, _gemStart, _gemFinish, std::move(onComplete));
}

void ChestRoomItem::OpenState(bool isForce) {
    _myState = State::Open;
    _stateTween.Kill();
    _backTween.Kill();
    SetEnableParticle(true);
    const float d = isForce ? 0 : _duration;
    // The second scale starts when the first completes and takes over _stateTween, so killing that
    // one handle stops whichever half is running.
    if (_chestGroup)
        _stateTween =
            engine::Tweens::Scale(_chestGroup->GetTransform(), 0.0f, d)
                .SetTarget(*this)
                .OnComplete([this, d] {
                    if (_rewardGroup)
                        _stateTween =
                            engine::Tweens::Scale(_rewardGroup->GetTransform(), 1.0f, d).SetTarget(*this);
                });
    // The colour change spans both halves of an animated opening: with a _duration of 0.25 that is
    // 0.25 + 0.25 = 0.5 seconds.
    if (_back)
        _backTween = engine::Tweens::ToColor(*_back, _rewardBackColor, 2 * _duration).SetTarget(*this);
}

void ChestRoomItem::CloseState(bool isForce) {
    _myState = State::Close;
    _stateTween.Kill();
    _backTween.Kill();
    const float d = isForce ? 0 : _duration;
    // The same handover in reverse: the prize shrinks away before the chest grows back.
    if (_rewardGroup)
        _stateTween =
            engine::Tweens::Scale(_rewardGroup->GetTransform(), 0.0f, d)
                .SetTarget(*this)
                .OnComplete([this, d] {
                    if (_chestGroup)
                        _stateTween =
                            engine::Tweens::Scale(_chestGroup->GetTransform(), 1.0f, d).SetTarget(*this);
                });
    if (_back)
        _backTween = engine::Tweens::ToColor(*_back, _chestBackColor, 2 * _duration).SetTarget(*this);
}

void ChestRoomItem::SetEnableParticle(bool enable) {
    if (!_switchStateParticle)
        return;
    _switchStateParticle->Clear();
    // Turning off returns before _particle is touched, because SwitchParticleOff makes this call
    // from inside the routine that _particle holds.
    if (!enable) {
        _switchStateParticle->GetGameObject().SetActive(false);
        _switchStateParticle->Stop();
        return;
    }
    _switchStateParticle->GetGameObject().SetActive(true);
    _switchStateParticle->Play();
    // The earlier wait must end first: for a burst restarted 0.4 seconds after another, the old
    // routine would switch it off after 0.6 seconds instead of 1.
    _particle.Stop();
    _particle = engine::Routines::Start(*this, SwitchParticleOff());
}

engine::Routine ChestRoomItem::SwitchParticleOff() {
    co_await engine::WaitForSeconds{PARTICLE_SECONDS};
    SetEnableParticle(false);
}

void ChestRoomItem::ChestRoomClose() {
    // No key and a count of -1 mean no prize is held; FlyGems pays nothing for such a count.
    _rewardKey.reset();
    _myConfig = ChestRoomRewardConfig{};
    _countCrystals = -1;
    CloseState(true);
}

void ChestRoomItem::Describe(engine::TypeBuilder<ChestRoomItem>& type) {
    // Run state such as _rewardKey, _countCrystals and _myState is left out here, as the methods
    // above set it during play.
    type.Field("_gemStart", &ChestRoomItem::_gemStart)
        .Field("_gemFinish", &ChestRoomItem::_gemFinish)
        .Field("_chestBackColor", &ChestRoomItem::_chestBackColor)
        .Field("_rewardBackColor", &ChestRoomItem::_rewardBackColor)
        .Field("_back", &ChestRoomItem::_back)
        .Field("_duration", &ChestRoomItem::_duration)
        .Field("_chestGroup", &ChestRoomItem::_chestGroup)
        .Field("_rewardGroup", &ChestRoomItem::_rewardGroup)
        .Field("_chestGroupImage", &ChestRoomItem::_chestGroupImage)
        .Field("_countCrystalsText", &ChestRoomItem::_countCrystalsText)
        .Field("_rewardCrystal", &ChestRoomItem::_rewardCrystal)
        .Field("_rewardBoots", &ChestRoomItem::_rewardBoots)
        .Field("_crystalSprite", &ChestRoomItem::_crystalSprite)
        .Field("_switchStateParticle", &ChestRoomItem::_switchStateParticle)
        .Field("_mainRewardBack", &ChestRoomItem::_mainRewardBack)
        .Field("_defaultRewardBack", &ChestRoomItem::_defaultRewardBack);
}

} // namespace game
