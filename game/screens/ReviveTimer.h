#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {
template <typename T> class TypeBuilder;
class Image;
} // namespace engine

namespace game {

// The countdown ring of the revive page: an image whose fill runs from full
// to empty over the offer's time, then calls back.
class ReviveTimer : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ReviveTimer>& type);
    // Restarts the countdown: the fill runs from its current value to 0 over `time` seconds.
    void StartTimer(float time, std::function<void()> onComplete);
    // Stops a running countdown without completing it and refills the ring.
    void StopTimer();
    // Holds the countdown where it is (while a revive video plays), and lets it go on.
    void PauseTimer() { _timer.Pause(); }
    void ResumeTimer() { _timer.Play(); }

    void Awake() override;
    void OnDestroy() override;

    bool IsRunning() const { return _timer.IsActive(); }

    // The ring (scene data).
    engine::Image* _indicator = nullptr;

    // The share of the offer's time left, 1 = full.
    float Fill() const;

private:
    void SetFill(float fill);

    engine::Tween _timer;
    float _fill = 1;
};

} // namespace game
