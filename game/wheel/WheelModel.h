#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Rigidbody2D;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// Keeps the wheel's visible model upright in the world and turns its tyre
// by the body's own rotation, so the tyre rolls exactly as the physics does
// while the death squash (animated on the model's children) stays level with
// the road whatever angle the body stopped at.
class WheelModel : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<WheelModel>& type);
    void SetParts(engine::Rigidbody2D* body, engine::Transform* tyre);

protected:
    void LateUpdate() override;

private:
    engine::Rigidbody2D* _body = nullptr;
    engine::Transform* _tyre = nullptr;
};

} // namespace game
