#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// Swaps the icon of an ad button between a spinning preloader (no video yet)
// and the video icon (a video is ready), shrinking one away and growing the
// other in.
class ButtonsIconChanger : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ButtonsIconChanger>& type);
    void Awake() override;
    void OnDestroy() override;

    // Shows the video icon when ready, the spinner otherwise; nothing when already so.
    void SetState(bool isAdsReady);
    // The two halves of SetState.
    void ShowAdsIcon();
    void ShowLoadingIcon();
    // Lets the spinner turn, or holds it.
    void PreloaderStart() { _loadingIconRotator.Play(); }
    void PreloaderPause() { _loadingIconRotator.Pause(); }

    bool IsAdsShowed() const { return _isAdsShowed; }

    // Scene data.
    float _animationTime = 0.3f;
    float _preloaderDuration = 3;
    engine::GameObject* _defaultIcon = nullptr;
    engine::GameObject* _loadingIcon = nullptr;

private:
    void ShowLoading();
    void ShowAds();
    // Shrinks `from` away, then swaps to `to` and grows it in.
    void Swap(engine::GameObject* from, engine::GameObject* to);

    engine::Tween _loadingIconRotator;
    engine::Sequence _changerTween;
    bool _isAdsShowed = false;
    float _animationTimeOne = 0.15f;
};

} // namespace game
