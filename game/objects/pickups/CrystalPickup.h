#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "game/common/IResetable.h"

namespace engine {
class Collider2D;
class GameObject;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// One crystal standing on the road of a chunk. When the wheel rolls over it
// the crystal vanishes in the pooled gem sparkle and counts as collected
// (CrystalPickaper), waiting to be credited by a screen; it turns slowly
// while it waits. Its chunk resets it when the level restarts in place or
// the chunk goes back to the pool, so each attempt finds its crystals again.
class CrystalPickup : public engine::Component, public IResetable {
public:
    // Raised once per crystal collected, after the count went up.
    static inline engine::Event<CrystalPickup&> AnyPicked;

    static void Describe(engine::TypeBuilder<CrystalPickup>& type);

    // Back on the road, uncollected.
    void ResetState() override;
    bool IsPicked() const { return _isPicked; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Scene data: the crystal's model, hidden once it is collected; the
    // trigger the wheel meets, switched off once collected; the model's turn
    // in degrees per second about the vertical.
    engine::GameObject* _model = nullptr;
    engine::Collider2D* _collider = nullptr;
    float _spinSpeed = 90;

protected:
    void Awake() override;
    void Update() override;

private:
    void Pick();

    bool _isPicked = false;

    static inline engine::ResetHook _reset{[] { AnyPicked.Clear(); }};
};

} // namespace game
