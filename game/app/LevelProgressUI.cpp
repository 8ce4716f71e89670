/*
 * Drives the progress sliders from two events that Awake connects and OnDestroy disconnects. A
 * progress event moves the player's slider, and the start of play resets the sliders; both go
 * through ChangeSlider, which chooses between a slide and an immediate set by the sign of the
 * value.
 */
#include "game/app/LevelProgressUI.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"
#include "game/app/GameController.h"
#include "game/app/PlayerProgressManager.h"

namespace game {

void LevelProgressUI::Awake() {
    _gameStarted = engine::Connect(GameController::GameStarted, [this] { GameStarted(); });
    _changeProgress =
        engine::Connect(PlayerProgressManager::ChangeProgress, [this](float p) { ChangeProgress(p); });
}

void LevelProgressUI::OnDestroy() {
    _gameStarted.Disconnect();
    _changeProgress.Disconnect();
}

void LevelProgressUI::ChangeProgress(float progress) {
    ChangeSlider(_playerSmile, progress);
}

void LevelProgressUI::GameStarted() {
    for (engine::Slider* slider : {_aI1Smile, _aI2Smile})
        if (slider)
            slider->GetGameObject().SetActive(false);
    // Zero takes the branch of ChangeSlider that never activates an object, so the two bars just
    // hidden stay hidden.
    for (engine::Slider* slider : {_playerSmile, _aI1Smile, _aI2Smile})
        ChangeSlider(slider, 0);
}

void LevelProgressUI::ChangeSlider(engine::Slider* slider, float value) {
    if (!slider)
        return;
    // For example, 0.4 slides the bar there over _speedValueChanging seconds, while 0 is written
    // at once, so a new attempt starts from an empty bar without a visible run back.
    if (value > 0) {
        if (!slider->GetGameObject().activeSelf())
            slider->GetGameObject().SetActive(true);
        // Earlier slides keep running; the newest one, updated last, wins each frame.
        _tween = engine::Tweens::Value(*slider, value, _speedValueChanging);
    } else {
        slider->SetValue(value);
    }
}

void LevelProgressUI::Describe(engine::TypeBuilder<LevelProgressUI>& type) {
    type.Field("_playerSmile", &LevelProgressUI::_playerSmile)
        .Field("_aI1Smile", &LevelProgressUI::_aI1Smile)
        .Field("_aI2Smile", &LevelProgressUI::_aI2Smile)
        .Field("_speedValueChanging", &LevelProgressUI::_speedValueChanging);
}

} // namespace game
