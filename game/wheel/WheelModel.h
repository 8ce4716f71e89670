#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Rigidbody2D;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// Keeps the wheel's visible model upright in the world and turns its tyre
// by the way the wheel travels: a turn of the tyre for every circumference
// it moves along the road, forwards or back, on the ground and in the air.
// The body's own spin is not shown: the wheel's angular damping, which makes
// it come to rest on the road, lets the body skid, and a tyre turned by it
// would seem to slide along. While the body's rotation is frozen (the death
// pose) the tyre stands still. The death squash (animated on the model's
// children) stays level with the road whatever angle the tyre stopped at.
class WheelModel : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<WheelModel>& type);
    void SetParts(engine::Rigidbody2D* body, engine::Transform* tyre);

    // The tyre's turn in degrees (counter-clockwise positive, like the body's rotation).
    float TyreAngle() const { return _tyreAngle; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    // The wheel's radius: that of the body's circle collider.
    float Radius() const;

    engine::Rigidbody2D* _body = nullptr;
    engine::Transform* _tyre = nullptr;
    float _tyreAngle = 0;
    float _lastX = 0;
};

} // namespace game
