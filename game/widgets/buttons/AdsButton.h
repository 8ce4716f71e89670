#pragma once

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "game/widgets/buttons/ADSReadyCheker.h"
#include "game/widgets/buttons/BackButtonState.h"
#include "game/widgets/buttons/ButtonScript.h"

#include <memory>
#include <string>

namespace engine {
template <typename T> class TypeBuilder;
class Image;
class Sprite;
} // namespace engine

namespace game {

class ButtonsIconChanger;

// A control that leads to a rewarded video. Its backing colour and icon show
// whether a video is ready (video icon) or not (spinner), and it accepts
// clicks only while ready. It names the placement of its video through its
// kind. It becomes ready at once when created and whenever the ad service
// reports a loaded video, and stays ready.
class AdsButton : public ButtonScript {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<AdsButton>& type);
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    bool IsButtonReady() const { return _isButtonReady; }
    // A different value is stored, enables or disables clicks and refreshes the look.
    void SetIsButtonReady(bool ready);
    // Restarts the readiness routine.
    void AdsRewardChecker();
    // The placement of the button's video (empty for a kind outside the enumeration).
    const std::string& RewardPlace() const { return _myRewardPlace; }

    // Scene data.
    BackButtonState _defaultButtonState = BackButtonState::Green;
    BackButtonState _disalbeButtonState = BackButtonState::Grey;
    ADSReadyCheker _adsReadyCheker = ADSReadyCheker::Revive;
    engine::Image* _image = nullptr;
    ButtonsIconChanger* _buttonsIconChanger = nullptr;

protected:
    // The appear animation ends with clicks enabled only while a video is ready.
    void StartedEnable() override;

private:
    engine::Routine CheckState();
    void BecomeReady();
    void TakeSprites();
    void RefreshLook();

    std::shared_ptr<const engine::Sprite> _defaultBackSprite;
    std::shared_ptr<const engine::Sprite> _disableBackSprite;
    engine::RoutineHandle _checkState;
    std::string _myRewardPlace;
    bool _isButtonReady = false;
    engine::ScopedConnection _videoLoaded;
    engine::ScopedConnection _dataUpdated;
};

} // namespace game
