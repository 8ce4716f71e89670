/*
 * Keeps a rewarded-video button's clicks, backing sprite and icon in step with one flag,
 * _isButtonReady. A repeating routine and the ad service's loaded event both lead to BecomeReady,
 * which raises the flag, while SetIsButtonReady can set it either way. The sprites come from the
 * ButtonStates cache, at once if it is filled, otherwise on its DataUpdated event.
 */
#include "game/widgets/buttons/AdsButton.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/ads/Advertisment.h"
#include "game/widgets/buttons/ButtonStates.h"
#include "game/widgets/buttons/ButtonsIconChanger.h"

namespace game {
namespace {

constexpr float CHECK_SECONDS = 5;

} // namespace

void AdsButton::Awake() {
    ButtonScript::Awake();
    enabledState = false;
    if (const auto place = PlacementName(_adsReadyCheker)) {
        _myRewardPlace = std::string(*place);
    } else {
        engine::Log::ErrorF("Ad button \"{}\": kind {} is out of range", GetGameObject().name(),
                            static_cast<int>(_adsReadyCheker));
    }
    _videoLoaded = engine::Connect(Advertisment::OnRewardedVideoLoadedEvent,
                                   [this](std::string, std::string) { BecomeReady(); });
    _dataUpdated = engine::Connect(ButtonStates::DataUpdated, [this] { TakeSprites(); });
    // Asking an unfilled cache would log an error for each of the two colours; the DataUpdated
    // handler takes the sprites later.
    if (ButtonStates::IsInit)
        TakeSprites();
    else
        RefreshLook();
    _checkState = engine::Routines::Start(*this, CheckState());
}

void AdsButton::OnEnable() {
    AdsRewardChecker();
}

void AdsButton::OnDestroy() {
    _videoLoaded.Disconnect();
    _dataUpdated.Disconnect();
    ButtonScript::OnDestroy();
}

void AdsButton::AdsRewardChecker() {
    // Awake may already have started a loop; stopping it first keeps a single one running.
    _checkState.Stop();
    _checkState = engine::Routines::Start(*this, CheckState());
}

// Each pass calls BecomeReady before its 5 second wait, so while the loop runs, a false given to
// SetIsButtonReady lasts only until the next pass or loaded event.
engine::Routine AdsButton::CheckState() {
    while (true) {
        BecomeReady();
        co_await engine::WaitForSeconds{CHECK_SECONDS};
    }
}

void AdsButton::BecomeReady() {
    if (_isButtonReady)
        return;
    _isButtonReady = true;
    enabledState = true;
    RefreshLook();
}

void AdsButton::SetIsButtonReady(bool ready) {
    if (ready == _isButtonReady)
        return;
    _isButtonReady = ready;
    enabledState = ready;
    RefreshLook();
}

void AdsButton::TakeSprites() {
    _defaultBackSprite = ButtonStates::GetValue(_defaultButtonState).Sprite;
    _disableBackSprite = ButtonStates::GetValue(_disalbeButtonState).Sprite;
    RefreshLook();
}

void AdsButton::RefreshLook() {
    if (!enabled())
        return;
    if (_image)
        _image->SetSprite(_isButtonReady ? _defaultBackSprite : _disableBackSprite);
    if (_buttonsIconChanger)
        _buttonsIconChanger->SetState(_isButtonReady);
}

// AppearAnimated cleared enabledState, and BecomeReady returns early for a button already ready,
// so its clicks come back here.
void AdsButton::StartedEnable() {
    enabledState = _isButtonReady;
}

void AdsButton::Describe(engine::TypeBuilder<AdsButton>& type) {
    type.template Inherit<ButtonScript>()
        .Field("_defaultButtonState", &AdsButton::_defaultButtonState)
        .Field("_disalbeButtonState", &AdsButton::_disalbeButtonState)
        .Field("_adsReadyCheker", &AdsButton::_adsReadyCheker)
        .Field("_image", &AdsButton::_image)
        .Field("_buttonsIconChanger", &AdsButton::_buttonsIconChanger);
}

} // namespace game
