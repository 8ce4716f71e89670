/*
 * Keeps one shop cell's picture, lock and background in step with the unlock state that
 * RewardManager reports. Start loads the picture and subscribes to unlocks; from then on each
 * unlock passes through SneakerSelectedChanged, which recomputes the state, picks the picture or
 * the live display, and ends in UpdateState. UpdateState and PlaySelectRandom both kill the same
 * tween first, so a state change cuts a roll highlight short.
 */
#include "game/screens/shop/ShopItem.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/progress/RewardManager.h"
#include "game/progress/UnlockChunkTypeController.h"

namespace game {
namespace {

constexpr float SHAKE_STRENGTH = 0.1f;
constexpr int SHAKE_VIBRATO = 0;
constexpr float SHAKE_RANDOMNESS = 90;

void SetShown(engine::Image* image, bool shown) {
    if (image)
        image->SetEnabled(shown);
}

} // namespace

// The reward key has to be in place by now: the picture is loaded from it once, and a later
// SetRewardKey would change the lock state but not the picture.
void ShopItem::Start() {
    _rewardUnlocked = engine::Connect(RewardManager::RewardUnlocked,
                                      [this](ChunkType key) { SneakerSelectedChanged(key); });
    if (_boots) {
        if (const Reward* reward = RewardManager::GetReward(_rewardKey))
            _boots->SetSprite(engine::Resources::Load<engine::Sprite>(reward->Visualize()));
        // Read back from the image, so a key without a reward keeps the template's sprite. It must
        // be stored before the refresh below, which puts _picture on the image of a cell that is
        // not the newest.
        _picture = _boots->sprite();
    }
    // The shop is where a player looks up what is unlocked, so a new cell
    // shows its reward's state at once instead of its template's look.
    SneakerSelectedChanged(_rewardKey);
}

void ShopItem::OnDestroy() {
    _rewardUnlocked.Disconnect();
    _selectRandomTween.Kill();
}

void ShopItem::SetMyState(State state) {
    _myState = state;
    UpdateState();
}

// The argument is ignored because an unlock also affects other cells: if A was the newest and B is
// unlocked, A's cell has to return to its picture. An Active state is overwritten too.
void ShopItem::SneakerSelectedChanged(ChunkType) {
    _myState = RewardManager::IsRewardUnlocked(_rewardKey) ? State::Disable : State::Locked;
    ShowNewestLive();
    UpdateState();
}

bool ShopItem::ShowsNewestReward() const {
    const auto& unlocked = UnlockChunkTypeController::UnlockedTypes();
    // The empty test must come first, since back() on an empty container is undefined.
    return !unlocked.empty() && unlocked.back() == _rewardKey;
}

void ShopItem::ShowNewestLive() {
    if (!_boots)
        return;
    // The page turns the 3D display of the newest reward on while it is open;
    // that reward's cell shows it turning, the others their pictures.
    if (ShowsNewestReward()) {
        _boots->SetRenderTexture(engine::RenderTexture::Get(std::string(NEWEST_REWARD_DISPLAY)));
    } else {
        _boots->SetRenderTexture(nullptr);
        _boots->SetSprite(_picture);
    }
}

void ShopItem::UpdateState() {
    _selectRandomTween.Kill();
    switch (_myState) {
    case State::Locked:
        SetShown(_boots, false);
        SetShown(_lockIcon, true);
        ApplyBackground(_disableSprite, _disableColor);
        break;
    // Unlocked cells share the locked cells' background sprite; only the colour tells the two
    // backgrounds apart.
    case State::Disable:
        SetShown(_boots, true);
        SetShown(_lockIcon, false);
        ApplyBackground(_disableSprite, _openColor);
        break;
    case State::Active:
        SetShown(_boots, true);
        SetShown(_lockIcon, false);
        ApplyBackground(_enableSprite, _enableColor);
        break;
    }
}

void ShopItem::PlaySelectRandom(float time) {
    _selectRandomTween.Kill();
    _selectRandomTween = engine::Tweens::ShakeScale(GetTransform(), time, engine::Vec3(SHAKE_STRENGTH),
                                                    SHAKE_VIBRATO, SHAKE_RANDOMNESS, true)
                             .SetTarget(*this)
                             .OnStart([this] {
                                 if (_backGround)
                                     _backGround->color = _enableColor;
                             })
                             .OnComplete([this] {
                                 // This is the background colour of the Locked look, which fits
                                 // the roll because it highlights locked cells only.
                                 if (_backGround)
                                     _backGround->color = _disableColor;
                             });
}

void ShopItem::ApplyBackground(const std::shared_ptr<const engine::Sprite>& sprite,
                               const engine::Color& color) {
    if (!_backGround)
        return;
    _backGround->SetSprite(sprite);
    _backGround->color = color;
}

void ShopItem::Describe(engine::TypeBuilder<ShopItem>& type) {
    type.Field("_backGround", &ShopItem::_backGround)
        .Field("_boots", &ShopItem::_boots)
        .Field("_lockIcon", &ShopItem::_lockIcon)
        .Field("_rewardKey", &ShopItem::_rewardKey)
        .Field("_enableSprite", &ShopItem::_enableSprite)
        .Field("_disableSprite", &ShopItem::_disableSprite)
        .Field("_enableColor", &ShopItem::_enableColor)
        .Field("_disableColor", &ShopItem::_disableColor)
        .Field("_openColor", &ShopItem::_openColor);
}

} // namespace game
