#pragma once

namespace engine {
class Transform;
}

namespace game {

// Something the wheel crushes by rolling over it. The wheel's trigger handling
// calls SetWheel on the first touch of a "PlusObject" collider.
class ICrushabl {
public:
    virtual ~ICrushabl() = default;
    // Starts tracking the wheel: `target` is followed along x and
    // `collisionPosition` is the x of the wheel's front edge at the touch.
    virtual void SetWheel(engine::Transform& target, float collisionPosition) = 0;
};

} // namespace game
