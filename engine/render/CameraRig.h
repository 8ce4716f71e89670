#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A follow-and-look-at rig for the object it sits on (usually the camera's):
// every frame, after all LateUpdates and just before drawing, it moves
// towards the follow target plus `followOffset` (world space) and turns to
// look at the look-at target plus `lookAtOffset`, both damped so that a
// target handed over from far away is approached smoothly.
//
// Damping is roughly the time in seconds to close most of the gap; 0 snaps.
// A rig without targets stays where it is. Targets that are destroyed are
// dropped.
class CameraRig : public Component {
public:
    Vec3 followOffset{0, 4, -10};
    Vec3 lookAtOffset{0, 0, 0};
    float positionDamping = 0.25f;
    float rotationDamping = 0.15f;

    GameObject* follow() const { return _follow.Get(); }
    void SetFollow(GameObject* target) { _follow = Ref<GameObject>(target); }
    GameObject* lookAt() const { return _lookAt.Get(); }
    void SetLookAt(GameObject* target) { _lookAt = Ref<GameObject>(target); }
    // Follows and looks at the same object.
    void SetTarget(GameObject* target);

    // Jumps to the damped pose's end at once (after a teleport of the target).
    void SnapToTarget();
    // Moves every active rig by a frame of `deltaTime` seconds (the renderer's frame hook).
    static void UpdateAll(float deltaTime);

    static void Describe(TypeBuilder<CameraRig>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Step(float deltaTime);

    Ref<GameObject> _follow;
    Ref<GameObject> _lookAt;
};

} // namespace engine
