/*
 * Places an object at a followed transform's local position plus one of two offsets. Setting the
 * state picks the offset into a cached field, and each physics step reads that field. The target
 * is kept with a life reference, so following simply pauses once its object is gone.
 */
#include "game/wheel/Deformer.h"

#include "engine/assets/ComponentRegistry.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, DeformerSettings& settings) {
    const auto read = [&json](const char* key, engine::Vec3& out) {
        // A missing key leaves the offset as it was; an array shorter than three numbers makes
        // at() throw.
        if (const auto it = json.find(key); it != json.end())
            out = engine::Vec3(it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>());
    };
    read("DeformOffset", settings.DeformOffset);
    read("NonDeformOffset", settings.NonDeformOffset);
}

void Deformer::Describe(engine::TypeBuilder<Deformer>& type) {
    type.Field("_deformerSettings", &Deformer::_deformerSettings);
    type.Field("_state", &Deformer::_state);
    type.Field("_followTransform", &Deformer::_followTransform);
}

void Deformer::Awake() {
    // Scene data fills only the pointer; passing it through the setter also takes the life
    // reference, without which FollowTransform returns null.
    SetFollowTransform(_followTransform);
    UpdateOffset();
}

void Deformer::SetFollowTransform(engine::Transform* target) {
    _followTransform = target;
    _followLife = target ? target->GetGameObject().Life() : engine::LifeRef{};
}

engine::Transform* Deformer::FollowTransform() const {
    return _followTransform && !_followLife.expired() ? _followTransform : nullptr;
}

void Deformer::SetState(DeformState state) {
    _state = state;
    OnDeformStateChanged.Raise(state);
    UpdateOffset();
}

void Deformer::SetDeformAndTransform(DeformState state, engine::Transform* target) {
    // The state goes first, so listeners of its event still see the previous target.
    SetState(state);
    SetFollowTransform(target);
}

void Deformer::UpdateOffset() {
    // This is a copy, so offsets changed through SetSettings count only after the next call here.
    _curentOffset =
        _state == DeformState::Deform ? _deformerSettings.DeformOffset : _deformerSettings.NonDeformOffset;
}

void Deformer::FixedUpdate() {
    if (engine::Transform* target = FollowTransform())
        GetTransform().SetLocalPosition(target->localPosition() + _curentOffset);
}

} // namespace game
