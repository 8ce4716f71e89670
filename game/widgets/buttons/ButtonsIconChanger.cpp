/*
 * Swaps a button's video icon and its turning loading icon by shrinking one away and then growing
 * the other. SetState passes through guards on _isAdsShowed, so repeating a state does not restart
 * the swap. ShowLoading and ShowAds run or pause the spinner and leave the rest to Swap, which
 * keeps its sequence in _changerTween so that the next swap or OnDestroy can kill it.
 */
#include "game/widgets/buttons/ButtonsIconChanger.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void ButtonsIconChanger::Awake() {
    // A swap has two halves, shrink and grow: an _animationTime of 0.4 gives each 0.2 seconds.
    _animationTimeOne = _animationTime * 0.5f;
    if (_loadingIcon)
        _loadingIconRotator =
            engine::Tweens::LocalRotate(_loadingIcon->transform(), engine::Vec3(0, 0, -360),
                                        _preloaderDuration, engine::RotateMode::LocalAxisAdd)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
    // The button it belongs to may already have asked for the video icon (a
    // parent is created first); the first look follows that request.
    if (_isAdsShowed)
        ShowAds();
    else
        ShowLoading();
}

void ButtonsIconChanger::OnDestroy() {
    _loadingIconRotator.Kill();
    _changerTween.Kill();
}

void ButtonsIconChanger::SetState(bool isAdsReady) {
    if (isAdsReady)
        ShowAdsIcon();
    else
        ShowLoadingIcon();
}

void ButtonsIconChanger::ShowAdsIcon() {
    if (_isAdsShowed)
        return;
    ShowAds();
    _isAdsShowed = true;
}

void ButtonsIconChanger::ShowLoadingIcon() {
    if (!_isAdsShowed)
        return;
    ShowLoading();
    _isAdsShowed = false;
}

void ButtonsIconChanger::ShowLoading() {
    _loadingIconRotator.Play();
    Swap(_defaultIcon, _loadingIcon);
}

void ButtonsIconChanger::ShowAds() {
    _loadingIconRotator.Pause();
    Swap(_loadingIcon, _defaultIcon);
}

void ButtonsIconChanger::Swap(engine::GameObject* from, engine::GameObject* to) {
    // The incoming icon starts hidden at zero scale, even if an interrupted swap left it partly
    // grown.
    if (to) {
        to->SetActive(false);
        to->transform().SetLocalScale(engine::Vec3(0));
    }
    _changerTween.Kill();
    auto swap = engine::Sequence::Create().SetTarget(*this);
    if (from)
        swap.Append(engine::Tweens::Scale(from->transform(), 0.0f, _animationTimeOne));
    // The icons change over between the halves, when the outgoing one has reached zero. The
    // callback holds Refs and tests them because either object may be destroyed before it runs.
    swap.AppendCallback(
        [from = engine::Ref<engine::GameObject>(from), to = engine::Ref<engine::GameObject>(to)] {
            if (from)
                from->SetActive(false);
            if (to)
                to->SetActive(true);
        });
    if (to)
        swap.Append(engine::Tweens::Scale(to->transform(), 1.0f, _animationTimeOne));
    _changerTween = swap;
}

void ButtonsIconChanger::Describe(engine::TypeBuilder<ButtonsIconChanger>& type) {
    type.Field("_animationTime", &ButtonsIconChanger::_animationTime)
        .Field("_preloaderDuration", &ButtonsIconChanger::_preloaderDuration)
        .Field("_defaultIcon", &ButtonsIconChanger::_defaultIcon)
        .Field("_loadingIcon", &ButtonsIconChanger::_loadingIcon);
}

} // namespace game
