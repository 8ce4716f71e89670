#pragma once

#include "engine/anim/AnimatedProperty.h"
#include "engine/scene/Component.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <typename T> class TypeBuilder;

enum class AnimatorParameterType { Float, Int, Bool };

// A parameter that a template declares (bindings declare theirs implicitly).
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0; // bools: non-zero is true
};

// Drives a property from a float parameter: the parameter's value, clamped to
// [0, 1], blends the property from `from` (at 0) to `to` (at 1). For example
// "Plus" squashing a model: LocalScale from (1, 1, 1) to (1.3, 0.2, 1.3).
struct AnimatorFloatBinding {
    std::string parameter;
    // Path of the driven object below the Animator's own ("" = itself).
    std::string target;
    AnimatedProperty property = AnimatedProperty::LocalScale;
    std::string channel; // for property Channel
    Vec3 from{0, 0, 0};
    Vec3 to{1, 1, 1};
};

// Switches an object with a bool parameter: active exactly while the
// parameter equals `activeWhen` (for example "Boom" showing the broken pieces
// and hiding the whole model).
struct AnimatorSwitchBinding {
    std::string parameter;
    std::string target;
    bool activeWhen = true;
};

// A named state. Entering it plays a clip on the Animation component of
// `target` (when `clip` is set) and sets the listed bool parameters.
struct AnimatorState {
    std::string name;
    std::string target;
    std::string clip;
    std::vector<std::string> setTrue;
    std::vector<std::string> setFalse;
};

// Template forms (AnimComponents.cpp), keys as the fields above:
// {"name": "Plus", "type": "Float", "default": 0};
// {"parameter": "Plus", "target": "Model", "property": "LocalScale", "from": 1, "to": [1.3, 0.2, 1.3]};
// {"parameter": "Boom", "target": "Pieces", "activeWhen": true};
// {"name": "Idle", "target": "", "clip": "", "setTrue": [], "setFalse": ["Boom"]}.
void from_json(const nlohmann::json& j, AnimatorParameter& parameter);
void from_json(const nlohmann::json& j, AnimatorFloatBinding& binding);
void from_json(const nlohmann::json& j, AnimatorSwitchBinding& binding);
void from_json(const nlohmann::json& j, AnimatorState& state);

// An animation controller: float, int and bool parameters by name or by id
// (StringToHash), named states, and data-defined bindings from parameters to
// object properties. A binding is applied whenever its parameter is set and
// when the Animator first becomes active, so the driven objects always show
// the current values. The first state is entered when the Animator first
// becomes active. Parameters that nobody declared are reported once.
//
// Template fields: "parameters", "floatBindings", "switchBindings", "states".
class Animator : public Component {
public:
    Animator() = default;

    // Stable id of a parameter or state name.
    static int StringToHash(std::string_view name);

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    // True if the parameter was declared (by the template or a binding).
    bool HasParameter(std::string_view name) const;

    // Enters a state by name or id; an unknown state is logged and changes nothing.
    void Play(std::string_view state);
    void Play(int stateId);
    const std::string& currentState() const { return _state; }
    bool IsInState(std::string_view state) const { return _state == state; }

    // Latest value of a float channel written by a binding, for other modules.
    std::optional<float> channel(std::string_view name) const { return _channels.Get(name); }

    // Lists the template fields (see the class comment).
    static void Describe(TypeBuilder<Animator>& type);

    // Set-up from code; templates fill the same lists.
    void AddParameter(AnimatorParameter parameter);
    void AddBinding(AnimatorFloatBinding binding);
    void AddBinding(AnimatorSwitchBinding binding);
    void AddState(AnimatorState state);

protected:
    void Awake() override;

private:
    struct Value {
        std::string name;
        int id = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float number = 0; // floats and ints
        bool flag = false;
        bool reported = false; // misuse already logged
    };

    void Declare(const std::string& name, AnimatorParameterType type, float defaultValue);
    Value* FindValue(int id);
    const Value* FindValue(int id) const;
    Value* ValueFor(int id, AnimatorParameterType type, std::string_view nameForLog);
    void ApplyBindings(int id);
    void Enter(const AnimatorState& state);
    Transform* Target(const std::string& path);
    // Builds the parameter values from the declarations, keeping set values.
    void Ready();

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorFloatBinding> _floatBindings;
    std::vector<AnimatorSwitchBinding> _switchBindings;
    std::vector<AnimatorState> _states;

    std::vector<Value> _values;
    std::vector<int> _unknownReported;
    std::vector<std::string> _missingTargets;
    std::string _state;
    bool _ready = false;
    ChannelSet _channels;
};

} // namespace engine

template <> struct engine::EnumTable<engine::AnimatorParameterType> {
    static constexpr engine::EnumEntry<engine::AnimatorParameterType> entries[] = {
        {engine::AnimatorParameterType::Float, "Float"},
        {engine::AnimatorParameterType::Int, "Int"},
        {engine::AnimatorParameterType::Bool, "Bool"},
    };
};
