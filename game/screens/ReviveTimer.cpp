#include "game/screens/ReviveTimer.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace game {

void ReviveTimer::Awake() {
    SetFill(1);
}

float ReviveTimer::Fill() const {
    return _indicator ? _indicator->fillAmount() : _fill;
}

void ReviveTimer::SetFill(float fill) {
    _fill = fill;
    if (_indicator)
        _indicator->SetFillAmount(fill);
}

void ReviveTimer::StartTimer(float time, std::function<void()> onComplete) {
    StopTimer();
    // The countdown runs on the ring's fill; the offer's time is the same
    // whether or not the scene gave the timer a ring to draw.
    _timer = engine::Tween::To([this] { return Fill(); }, [this](float fill) { SetFill(fill); }, 0.0f, time)
                 .SetTarget(*this)
                 .OnComplete([onComplete = std::move(onComplete)] {
                     if (onComplete)
                         onComplete();
                 });
}

void ReviveTimer::StopTimer() {
    _timer.Kill();
    _timer = {};
    SetFill(1);
}

void ReviveTimer::OnDestroy() {
    _timer.Kill();
}

void ReviveTimer::Describe(engine::TypeBuilder<ReviveTimer>& type) {
    type.Field("_indicator", &ReviveTimer::_indicator);
}

} // namespace game
