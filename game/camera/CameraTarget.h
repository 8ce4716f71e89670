#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// A follower that eases, late in every frame, towards whatever transform the
// way builder names through CameraFollow, plus a fixed offset. Lives in the
// game scene; stays put while it has no target.
class CameraTarget : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CameraTarget>& type);

    void SetTarget(engine::Transform* target);
    engine::Transform* Target() const;
    void SetOffset(const engine::Vec3& offset) { _osset = offset; }
    void SetSpeed(float speed) { _speed = speed; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    engine::Vec3 _osset{0, 0, 0};
    engine::Transform* _target = nullptr;
    engine::LifeRef _targetLife;
    float _speed = 1;
    engine::ScopedConnection _cameraFollow;
};

} // namespace game
