#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
template <typename T> class TypeBuilder;
class Slider;
} // namespace engine

namespace game {

// The progress bar of the game page: follows the progress the tracker
// announces, forwards and backwards, with a short slide each time; clears
// itself when play starts. Two further bars, once meant for rivals, are
// hidden and zeroed whenever play starts.
class LevelProgressUI : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<LevelProgressUI>& type);
    void Awake() override;
    void OnDestroy() override;

    // Moves the player's bar to the progress.
    void ChangeProgress(float progress);
    // Play started: the two further bars hide, all three go to 0 at once.
    void GameStarted();
    // Slides a bar to a positive value (showing it if hidden) or sets 0 or less at once.
    void ChangeSlider(engine::Slider* slider, float value);

    // Scene data.
    engine::Slider* _playerSmile = nullptr;
    engine::Slider* _aI1Smile = nullptr;
    engine::Slider* _aI2Smile = nullptr;
    // Seconds of each slide.
    float _speedValueChanging = 0.1f;

private:
    engine::Tween _tween;
    engine::ScopedConnection _gameStarted;
    engine::ScopedConnection _changeProgress;
};

} // namespace game
