/*
 * Turns template JSON into clips, animator bindings and states, and declares which private fields
 * of Animator and Animation a template may fill. The from_json overloads are found by nlohmann's
 * get_to through their argument types, so reading a clip reads its tracks, which read their keys.
 * A key fetched with at() is required and throws when missing; one fetched through Optional, or
 * behind a contains check, leaves the struct's default in place.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonRecord.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {
using nlohmann::json;

// Three numbers, or one number standing for all three.
Vec3 ReadVec3(const json& j) {
    // One number fills all three components, so 1.2 becomes {1.2, 1.2, 1.2}, a uniform scale.
    if (j.is_number()) {
        const float v = j.get<float>();
        return {v, v, v};
    }
    // The size is tested before indexing, since operator[] on a const json array has no bounds
    // check. The element tests also reject booleans, which get<float> would turn into 1 or 0.
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        JsonRecord::Fail(j, "expected a number or an array of 3 numbers");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Matches the name against the enumerator names of E. The dereference at the end relies on Fail
// not returning.
template <typename E> E ReadEnum(const json& j) {
    if (!j.is_string())
        JsonRecord::Fail(j, "expected the name of an enumerator");
    const auto value = EnumFromName<E>(j.get<std::string>());
    if (!value)
        JsonRecord::Fail(j, "unknown enumerator \"" + j.get<std::string>() + "\"");
    return *value;
}

// Only an absent key keeps the default already in out: a key present with a null value still goes
// to get_to, which throws for strings, numbers, booleans and lists.
template <typename T> void Optional(const json& j, const char* key, T& out) {
    if (j.contains(key))
        j.at(key).get_to(out);
}
} // namespace

void from_json(const json& j, AnimationKey& key) {
    JsonRecord::RequireObject(j, {"time", "value"});
    j.at("time").get_to(key.time);
    key.value = ReadVec3(j.at("value"));
}

void from_json(const json& j, AnimationTrack& track) {
    JsonRecord::RequireObject(j, {"target", "property", "channel", "keys"});
    Optional(j, "target", track.target);
    if (j.contains("property"))
        track.property = ReadEnum<AnimatedProperty>(j.at("property"));
    Optional(j, "channel", track.channel);
    Optional(j, "keys", track.keys);
}

void from_json(const json& j, AnimationClip& clip) {
    JsonRecord::RequireObject(j, {"name", "loop", "tracks"});
    j.at("name").get_to(clip.name);
    Optional(j, "loop", clip.loop);
    Optional(j, "tracks", clip.tracks);
    // Sorts the keys here, so a clip read from JSON can be evaluated at once, whatever order its
    // keys were written in.
    clip.Prepare();
}

void from_json(const json& j, AnimatorParameter& parameter) {
    JsonRecord::RequireObject(j, {"name", "type", "default"});
    j.at("name").get_to(parameter.name);
    if (j.contains("type"))
        parameter.type = ReadEnum<AnimatorParameterType>(j.at("type"));
    // Accepts a boolean or a number whatever the parameter's type: true is stored as 1, false as
    // 0.
    if (j.contains("default"))
        parameter.defaultValue = j.at("default").is_boolean() ? (j.at("default").get<bool>() ? 1.0f : 0.0f)
                                                              : j.at("default").get<float>();
}

void from_json(const json& j, AnimatorFloatBinding& binding) {
    JsonRecord::RequireObject(j, {"parameter", "target", "property", "channel", "from", "to"});
    j.at("parameter").get_to(binding.parameter);
    Optional(j, "target", binding.target);
    if (j.contains("property"))
        binding.property = ReadEnum<AnimatedProperty>(j.at("property"));
    Optional(j, "channel", binding.channel);
    // Each end may be a single number or three, and each keeps its own default when left out.
    if (j.contains("from"))
        binding.from = ReadVec3(j.at("from"));
    if (j.contains("to"))
        binding.to = ReadVec3(j.at("to"));
}

void from_json(const json& j, AnimatorSwitchBinding& binding) {
    JsonRecord::RequireObject(j, {"parameter", "target", "activeWhen"});
    j.at("parameter").get_to(binding.parameter);
    Optional(j, "target", binding.target);
    Optional(j, "activeWhen", binding.activeWhen);
}

void from_json(const json& j, AnimatorState& state) {
    JsonRecord::RequireObject(j, {"name", "target", "clip", "setTrue", "setFalse"});
    j.at("name").get_to(state.name);
    Optional(j, "target", state.target);
    Optional(j, "clip", state.clip);
    Optional(j, "setTrue", state.setTrue);
    Optional(j, "setFalse", state.setFalse);
}

// These strings are the keys templates use, so renaming one breaks the templates that set it,
// while the members behind them can be renamed freely.
void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("parameters", &Animator::_parameters)
        .Field("floatBindings", &Animator::_floatBindings)
        .Field("switchBindings", &Animator::_switchBindings)
        .Field("states", &Animator::_states);
}

void Animation::Describe(TypeBuilder<Animation>& type) {
    type.Field("clips", &Animation::_clips).Field("playAutomatically", &Animation::_playAutomatically);
}

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<Animation>("Animation");
}

} // namespace engine
