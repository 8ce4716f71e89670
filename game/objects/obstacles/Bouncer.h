#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// A looping scale pulse that draws the eye to an object: grows from the low
// to the high scale, shrinks back, and again, while the object is active.
class Bouncer : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Bouncer>& type);

    // Restarts the pulse from the low scale.
    void StartBounce();
    // Stops the pulse where it is.
    void StopBounce();

    bool IsBouncing() const { return _pulse.IsActive(); }
    void SetStartBounce(bool start) { _isStartBounce = start; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Grow();
    void Shrink();

    engine::Vec2 _BounceRange{1, 1.1f};
    engine::Vec2 BounceTime{0.5f, 1};
    bool _isStartBounce = true;
    engine::Ease _EaseIn = engine::Ease::InCirc;
    engine::Ease _EaseOut = engine::Ease::OutBack;
    engine::Tween _pulse;
};

} // namespace game
