#pragma once

#include "engine/scene/Component.h"

namespace engine {
class BoxCollider2D;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// A switch on the track: when the wheel passes through its trigger, the
// hazard box it controls becomes a trigger, so touching the hazard kills.
class KillerEnabler : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<KillerEnabler>& type);
    void SetHazard(engine::BoxCollider2D* hazard) { _boxCollider2D = hazard; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::BoxCollider2D* _boxCollider2D = nullptr;
};

} // namespace game
