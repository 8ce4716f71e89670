#pragma once

#include "engine/core/EnumTable.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// Whether a Deformer uses its deformed or its resting offset.
enum class DeformState : std::int32_t {
    Default = 0,
    Deform = 1,
};

} // namespace game

template <> struct engine::EnumTable<game::DeformState> {
    static constexpr engine::EnumEntry<game::DeformState> entries[] = {
        {game::DeformState::Default, "Default"},
        {game::DeformState::Deform, "Deform"},
    };
};

namespace game {

// The two offsets of a Deformer.
struct DeformerSettings {
    engine::Vec3 DeformOffset{0, 0, 0};
    engine::Vec3 NonDeformOffset{0, 0, 0};
};

// {"DeformOffset": [x, y, z], "NonDeformOffset": [x, y, z]} in templates.
void from_json(const nlohmann::json& json, DeformerSettings& settings);

// Keeps its object glued to another transform on every physics step: own
// local position = target's local position + the offset of the current state.
// Meant for siblings that share a parent frame (a shadow under the wheel).
class Deformer : public engine::Component {
public:
    // Raised each time State is set, with the new value.
    engine::Event<DeformState> OnDeformStateChanged;

    static void Describe(engine::TypeBuilder<Deformer>& type);

    DeformState State() const { return _state; }
    // Stores the state, raises the event, then takes the offset of the state
    // held afterwards (a listener may have changed it).
    void SetState(DeformState state);
    void SetDeformState(DeformState state) { SetState(state); }
    void SetFollowTransform(engine::Transform* target);
    void SetDeformAndTransform(DeformState state, engine::Transform* target);
    // Picks the offset of the current state without raising the event.
    void UpdateOffset();

    void SetSettings(const DeformerSettings& settings) { _deformerSettings = settings; }
    const engine::Vec3& CurrentOffset() const { return _curentOffset; }
    // The followed transform, or null when none is set or its object is gone.
    engine::Transform* FollowTransform() const;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    DeformerSettings _deformerSettings;
    DeformState _state = DeformState::Default;
    engine::Transform* _followTransform = nullptr;
    engine::LifeRef _followLife;
    engine::Vec3 _curentOffset{0, 0, 0};
};

} // namespace game
