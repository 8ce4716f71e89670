/*
 * Holds a table of parameter values and pushes every change on to the driven objects. A setter
 * finds its value through ValueFor, stores the new one and calls ApplyBindings, which writes
 * transforms, channels and active flags. Entering a state sets its bools through the same SetBool,
 * so the bindings run for them too, and then starts the state's clip. Adding a declaration only
 * marks the table stale; Ready fills in what is missing at the next access.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms.
    std::uint32_t h = 2166136261u;
    // The cast keeps bytes above 127 from turning negative where char is signed, which would give
    // the same name another id there.
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(h);
}

// Has no effect on a parameter the table already holds, for instance one a binding declared
// earlier: Declare keeps the first type and value.
void Animator::AddParameter(AnimatorParameter parameter) {
    _parameters.push_back(std::move(parameter));
    _ready = false;
}
void Animator::AddBinding(AnimatorFloatBinding binding) {
    _floatBindings.push_back(std::move(binding));
    _ready = false;
    // Applied at once, so a binding added after Awake shows the current value too. An undeclared
    // parameter becomes a Float of 0 here, which puts the property at `from`. The name is read
    // from the list because the argument has been moved from.
    ApplyBindings(StringToHash(_floatBindings.back().parameter));
}
void Animator::AddBinding(AnimatorSwitchBinding binding) {
    _switchBindings.push_back(std::move(binding));
    _ready = false;
    ApplyBindings(StringToHash(_switchBindings.back().parameter));
}
void Animator::AddState(AnimatorState state) {
    _states.push_back(std::move(state));
    _ready = false;
}

// Bools live in `flag` and numbers in `number`: a Bool with default 1 gets flag true and number 0.
void Animator::Declare(const std::string& name, AnimatorParameterType type, float defaultValue) {
    const int id = StringToHash(name);
    // Skipping known ids lets Ready run again after later additions without resetting values
    // already set.
    if (FindValue(id))
        return;
    Value v;
    v.name = name;
    v.id = id;
    v.type = type;
    v.number = type == AnimatorParameterType::Bool ? 0.0f : defaultValue;
    v.flag = type == AnimatorParameterType::Bool && defaultValue != 0;
    _values.push_back(std::move(v));
}

void Animator::Ready() {
    if (_ready)
        return;
    _ready = true;
    // Explicit parameters go first so that their type and default win. With "Plus" declared as 1
    // and also bound, it starts at 1; were the bindings first, it would start at 0.
    for (const AnimatorParameter& p : _parameters)
        Declare(p.name, p.type, p.defaultValue);
    for (const AnimatorFloatBinding& b : _floatBindings)
        Declare(b.parameter, AnimatorParameterType::Float, 0);
    for (const AnimatorSwitchBinding& b : _switchBindings)
        Declare(b.parameter, AnimatorParameterType::Bool, 0);
    for (const AnimatorState& s : _states) {
        for (const std::string& name : s.setTrue)
            Declare(name, AnimatorParameterType::Bool, 0);
        for (const std::string& name : s.setFalse)
            Declare(name, AnimatorParameterType::Bool, 0);
    }
}

// The pointer leads into `_values` and holds only until Declare next grows that list.
Animator::Value* Animator::FindValue(int id) {
    for (Value& v : _values)
        if (v.id == id)
            return &v;
    return nullptr;
}

const Animator::Value* Animator::FindValue(int id) const {
    return const_cast<Animator*>(this)->FindValue(id);
}

// The common gate of all getters and setters. Null means an unknown id or a wrong type; setters
// then do nothing and getters return 0 or false.
Animator::Value* Animator::ValueFor(int id, AnimatorParameterType type, std::string_view nameForLog) {
    Ready();
    Value* v = FindValue(id);
    if (!v) {
        // Each unknown id is logged once, so a call made every frame does not flood the log.
        if (std::find(_unknownReported.begin(), _unknownReported.end(), id) == _unknownReported.end()) {
            _unknownReported.push_back(id);
            if (nameForLog.empty())
                Log::ErrorF("Animator '{}': no parameter with id {}", GetGameObject().name(), id);
            else
                Log::ErrorF("Animator '{}': no parameter named '{}'", GetGameObject().name(), nameForLog);
        }
        return nullptr;
    }
    // Ints and floats read each other, as their values are numbers alike.
    const bool numeric = type != AnimatorParameterType::Bool && v->type != AnimatorParameterType::Bool;
    if (v->type != type && !numeric) {
        if (!v->reported) {
            v->reported = true;
            Log::ErrorF("Animator '{}': parameter '{}' is a {}, not a {}", GetGameObject().name(), v->name,
                        EnumName(v->type), EnumName(type));
        }
        return nullptr;
    }
    return v;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = ValueFor(StringToHash(name), AnimatorParameterType::Float, name)) {
        v->number = value;
        ApplyBindings(v->id);
    }
}
void Animator::SetFloat(int id, float value) {
    if (Value* v = ValueFor(id, AnimatorParameterType::Float, {})) {
        v->number = value;
        ApplyBindings(id);
    }
}
// Goes through the id, so an unknown name is logged here as a number, unlike in SetFloat.
float Animator::GetFloat(std::string_view name) const {
    return GetFloat(StringToHash(name));
}
float Animator::GetFloat(int id) const {
    // Even a read may build the table or note a reported misuse, hence the cast.
    const Value* v = const_cast<Animator*>(this)->ValueFor(id, AnimatorParameterType::Float, {});
    return v ? v->number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = ValueFor(StringToHash(name), AnimatorParameterType::Int, name)) {
        // Kept as a float, which holds whole numbers exactly up to 16777216.
        v->number = static_cast<float>(value);
        ApplyBindings(v->id);
    }
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = ValueFor(id, AnimatorParameterType::Int, {})) {
        v->number = static_cast<float>(value);
        ApplyBindings(id);
    }
}
int Animator::GetInteger(std::string_view name) const {
    return GetInteger(StringToHash(name));
}
int Animator::GetInteger(int id) const {
    const Value* v = const_cast<Animator*>(this)->ValueFor(id, AnimatorParameterType::Int, {});
    // Drops the fraction towards zero: an Int set to 2.7 through SetFloat reads as 2.
    return v ? static_cast<int>(v->number) : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = ValueFor(StringToHash(name), AnimatorParameterType::Bool, name)) {
        v->flag = value;
        ApplyBindings(v->id);
    }
}
void Animator::SetBool(int id, bool value) {
    if (Value* v = ValueFor(id, AnimatorParameterType::Bool, {})) {
        v->flag = value;
        ApplyBindings(id);
    }
}
bool Animator::GetBool(std::string_view name) const {
    return GetBool(StringToHash(name));
}
bool Animator::GetBool(int id) const {
    const Value* v = const_cast<Animator*>(this)->ValueFor(id, AnimatorParameterType::Bool, {});
    return v && v->flag;
}

bool Animator::HasParameter(std::string_view name) const {
    // Counts parameters added since the last access. FindValue is used instead of ValueFor so that
    // asking logs nothing.
    const_cast<Animator*>(this)->Ready();
    return FindValue(StringToHash(name)) != nullptr;
}

Transform* Animator::Target(const std::string& path) {
    if (path.empty())
        return &GetTransform();
    // Searched afresh on each call, so an object that appears later is driven from then on, even
    // after its absence was logged.
    if (Transform* t = GetTransform().Find(path))
        return t;
    if (std::find(_missingTargets.begin(), _missingTargets.end(), path) == _missingTargets.end()) {
        _missingTargets.push_back(path);
        Log::ErrorF("Animator '{}': no object '{}' to drive", GetGameObject().name(), path);
    }
    return nullptr;
}

void Animator::ApplyBindings(int id) {
    Ready();
    const Value* v = FindValue(id);
    if (!v)
        return;
    for (const AnimatorFloatBinding& b : _floatBindings) {
        if (StringToHash(b.parameter) != id)
            continue;
        // For example, "Plus" at 0.5 between (1, 1, 1) and (1.3, 0.2, 1.3) gives (1.15, 0.6,
        // 1.15).
        const Vec3 value = math::Lerp(b.from, b.to, v->number);
        // A channel takes x alone and needs no object, so `target` is not looked up.
        if (b.property == AnimatedProperty::Channel)
            _channels.Set(b.channel, value.x);
        else if (Transform* t = Target(b.target))
            ApplyToTransform(*t, b.property, value);
    }
    for (const AnimatorSwitchBinding& b : _switchBindings) {
        if (StringToHash(b.parameter) != id)
            continue;
        // Two bindings on one bool with opposite `activeWhen` swap their objects: with the flag
        // true, the one wanting false is switched off.
        if (Transform* t = Target(b.target))
            t->GetGameObject().SetActive(v->flag == b.activeWhen);
    }
}

// The first state of that name wins. Playing the current state again enters it anew, bools and
// clip included.
void Animator::Play(std::string_view state) {
    for (const AnimatorState& s : _states)
        if (s.name == state) {
            Enter(s);
            return;
        }
    Log::ErrorF("Animator '{}': no state named '{}'", GetGameObject().name(), state);
}

void Animator::Play(int stateId) {
    for (const AnimatorState& s : _states)
        if (StringToHash(s.name) == stateId) {
            Enter(s);
            return;
        }
    Log::ErrorF("Animator '{}': no state with id {}", GetGameObject().name(), stateId);
}

// `state` must be an element of `_states` itself, since its index comes from its address; a copy
// would give a meaningless one.
void Animator::Enter(const AnimatorState& state) {
    // Read through its index, afresh after each parameter: a handler of the
    // parameters below may add states, which moves the list. (A copy of the
    // state took memory on every entry, and pooled objects enter a state each
    // time they come back.) A name is read by SetBool before any handler runs.
    const std::size_t index = static_cast<std::size_t>(&state - _states.data());
    const auto at = [this, index]() -> const AnimatorState& { return _states[index]; };
    _state = state.name;
    for (std::size_t i = 0; i < at().setTrue.size(); ++i)
        SetBool(at().setTrue[i], true);
    // Runs after setTrue, so a name in both lists ends up false.
    for (std::size_t i = 0; i < at().setFalse.size(); ++i)
        SetBool(at().setFalse[i], false);
    const AnimatorState& s = at();
    // A state without a clip leaves the Animation component untouched, so a clip already playing
    // goes on.
    if (s.clip.empty())
        return;
    // Target has already logged a missing object, so only a missing component is reported below.
    Transform* t = Target(s.target);
    Animation* animation = t ? t->GetGameObject().GetComponent<Animation>() : nullptr;
    if (animation)
        animation->Play(s.clip);
    else if (t)
        Log::ErrorF("Animator '{}': state '{}' plays a clip but '{}' has no Animation",
                    GetGameObject().name(), s.name, s.target);
}

void Animator::Awake() {
    Ready();
    // Loops over a copy because switching objects may run handlers that add parameters and move
    // the list. Only the id is taken from it; ApplyBindings reads the current value.
    for (const Value& v : std::vector<Value>(_values))
        ApplyBindings(v.id);
    // A state played before Awake is kept. Entering comes after the defaults are applied, so the
    // state's bools have the last word.
    if (_state.empty() && !_states.empty())
        Enter(_states.front());
}

} // namespace engine
