#pragma once

#include "engine/assets/JsonNumber.h"
#include "engine/assets/Resources.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// A reference by path that a template field names; wired once the whole
// tree exists, since it may point at objects built after the field is read.
struct PendingReference {
    std::string path;
    GameObject* from = nullptr;         // the object holding the field
    GameObject* templateRoot = nullptr; // root of the template that wrote the path; null in a scene file
    std::string where;                  // for messages
    // Stores the object found (null for none); false when it lacks what the field needs.
    std::function<bool(GameObject*)> assign;
};

// "templates/Wheel.json: object \"Root/Body\"": a template's object, for messages.
std::string TemplatePlace(std::string_view source, const GameObject& object);

// What a field codec needs while reading one field of a template.
struct FieldReader {
    // Where the field is, put into words only when a message needs it (a
    // scene has thousands of fields and seldom a bad one): the template file,
    // the object, the component type (empty for the object's own keys), the
    // key and the array elements inside the field. With no source and no
    // object, `where` alone says it.
    std::string_view source;
    std::string_view type;
    std::string_view key;
    std::string elements;
    std::string where;
    GameObject* object = nullptr;
    GameObject* templateRoot = nullptr;
    std::vector<PendingReference>* references = nullptr;

    // "templates/Wheel.json: object \"Body\", Wheel._speed[2]"
    std::string Where() const;
    // Logs a problem with the value being read; returns false for convenience.
    bool Error(std::string_view problem) const;
    void Defer(const std::string& path, std::function<bool(GameObject*)> assign) const;
};

// Where the objects and components of a cloned tree went, so references
// inside the tree follow the clone while references outside stay put.
class CloneMap {
public:
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    GameObject* Map(GameObject* original) const {
        const auto it = objects.find(original);
        return it == objects.end() ? original : it->second;
    }
    // A component of the tree that was not cloned maps to null rather than
    // leaving the clone pointing into the original.
    Component* Map(Component* original) const {
        if (!original)
            return nullptr;
        const auto it = components.find(original);
        if (it != components.end())
            return it->second;
        return objects.count(&original->GetGameObject()) ? nullptr : original;
    }
};

namespace fields {

template <typename> struct IsVector : std::false_type {};
template <typename E, typename A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <typename> struct IsAsset : std::false_type {};
template <typename X> struct IsAsset<std::shared_ptr<const X>> : std::true_type { using Type = X; };
template <typename> struct IsRef : std::false_type {};
template <typename X> struct IsRef<Ref<X>> : std::true_type { using Type = X; };

// Objects and components that a field can point at inside a template.
template <typename X>
concept SceneTarget =
    std::is_same_v<X, GameObject> || std::is_same_v<X, Transform> || std::is_base_of_v<Component, X>;

template <typename M> constexpr bool IsReference() {
    if constexpr (std::is_pointer_v<M>)
        return SceneTarget<std::remove_pointer_t<M>>;
    else if constexpr (IsRef<M>::value)
        return SceneTarget<typename IsRef<M>::Type>;
    else if constexpr (IsVector<M>::value)
        return IsReference<typename M::value_type>();
    else
        return false;
}

// The thing a reference field designates on the object found at its path.
template <typename X> X* TargetOn(GameObject* object) {
    if (!object)
        return nullptr;
    if constexpr (std::is_same_v<X, GameObject>)
        return object;
    else if constexpr (std::is_same_v<X, Transform>)
        return &object->transform();
    else
        return object->GetComponent<X>();
}

template <typename X> X* MapTarget(X* original, const CloneMap& map) {
    if constexpr (std::is_same_v<X, GameObject>)
        return map.Map(original);
    else if constexpr (std::is_same_v<X, Transform>)
        return original ? &map.Map(&original->GetGameObject())->transform() : nullptr;
    else
        return dynamic_cast<X*>(map.Map(static_cast<Component*>(original)));
}

template <int N> bool ReadFloats(const nlohmann::json& j, float* out, int minCount, const FieldReader& r) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N)
        return r.Error(minCount == N ? "expected an array of " + std::to_string(N) + " numbers"
                                     : "expected an array of " + std::to_string(minCount) + " to " +
                                           std::to_string(N) + " numbers");
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            return r.Error("expected numbers in the array");
        out[i] = j[i].get<float>();
    }
    return true;
}

bool ReadColor(const nlohmann::json& j, Color& out, const FieldReader& r);

// Reads a JSON value into a field; logs through the reader and returns false
// when the value does not fit (the field then keeps its default).
template <typename M> bool Read(const nlohmann::json& j, M& out, const FieldReader& r) {
    if constexpr (std::is_same_v<M, bool>) {
        if (!j.is_boolean())
            return r.Error("expected true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<M>) {
        if (!j.is_number() || (j.is_number_float() && std::trunc(j.get<double>()) != j.get<double>()))
            return r.Error("expected a whole number");
        const std::optional<M> value = WholeNumber<M>(j);
        if (!value)
            return r.Error("number out of range: expected " + WholeNumberRange<M>());
        out = *value;
    } else if constexpr (std::is_floating_point_v<M>) {
        if (!j.is_number())
            return r.Error("expected a number");
        out = j.get<M>();
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!j.is_string())
            return r.Error("expected a string");
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<M, Vec2>) {
        return ReadFloats<2>(j, &out.x, 2, r);
    } else if constexpr (std::is_same_v<M, Vec3>) {
        return ReadFloats<3>(j, &out.x, 3, r);
    } else if constexpr (std::is_same_v<M, Vec4>) {
        return ReadColor(j, out, r);
    } else if constexpr (std::is_same_v<M, Quat>) {
        Vec3 degrees(0);
        if (!ReadFloats<3>(j, &degrees.x, 3, r))
            return false;
        out = math::Euler(degrees);
    } else if constexpr (HasEnumTable<M>) {
        if (j.is_number_integer()) {
            const auto value = WholeNumber<std::underlying_type_t<M>>(j);
            if (!value)
                return r.Error("number out of range: expected " +
                               WholeNumberRange<std::underlying_type_t<M>>());
            out = static_cast<M>(*value);
            return true;
        }
        if (!j.is_string())
            return r.Error("expected the name of an enumerator");
        const auto value = EnumFromName<M>(j.get<std::string>());
        if (!value)
            return r.Error("unknown enumerator \"" + j.get<std::string>() + "\"");
        out = *value;
    } else if constexpr (std::is_pointer_v<M> && SceneTarget<std::remove_pointer_t<M>>) {
        using X = std::remove_pointer_t<M>;
        out = nullptr;
        if (j.is_null())
            return true;
        if (!j.is_string())
            return r.Error("expected the path of an object");
        r.Defer(j.get<std::string>(), [&out](GameObject* o) {
            out = TargetOn<X>(o);
            return !o || out;
        });
    } else if constexpr (IsRef<M>::value) {
        using X = typename IsRef<M>::Type;
        static_assert(SceneTarget<X>, "Ref fields must point at a GameObject, a Transform or a component");
        out = M();
        if (j.is_null())
            return true;
        if (!j.is_string())
            return r.Error("expected the path of an object");
        r.Defer(j.get<std::string>(), [&out](GameObject* o) {
            X* target = TargetOn<X>(o);
            out = M(target);
            return !o || target;
        });
    } else if constexpr (IsAsset<M>::value) {
        out = nullptr;
        if (j.is_null())
            return true;
        if (!j.is_string())
            return r.Error("expected a resource path");
        out = Resources::Load<typename IsAsset<M>::Type>(j.get<std::string>());
        if (!out)
            return r.Error("asset \"" + j.get<std::string>() + "\" is missing or unreadable");
    } else if constexpr (IsVector<M>::value) {
        using E = typename M::value_type;
        if (!j.is_array())
            return r.Error("expected an array");
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldReader element = r;
            element.elements += "[" + std::to_string(i) + "]";
            // A bad element is logged and keeps its default; the rest still load.
            if constexpr (std::is_same_v<E, bool>) {
                bool value = false;
                ok = Read(j[i], value, element) && ok;
                out[i] = value;
            } else {
                ok = Read(j[i], out[i], element) && ok;
            }
        }
        return ok;
    } else if constexpr (requires(const nlohmann::json& json, M& value) { json.get_to(value); }) {
        // Records and other types with a from_json of their own.
        try {
            j.get_to(out);
        } catch (const nlohmann::json::exception& e) {
            return r.Error(e.what());
        }
    } else {
        static_assert(sizeof(M) == 0, "this field type cannot be read from a template");
    }
    return true;
}

// Copies a field from an original component to its clone, re-pointing references.
template <typename M> void Copy(const M& from, M& to, const CloneMap& map) {
    if constexpr (std::is_pointer_v<M> && SceneTarget<std::remove_pointer_t<M>>) {
        to = MapTarget(from, map);
    } else if constexpr (IsRef<M>::value) {
        to = M(MapTarget(from.Get(), map));
    } else if constexpr (IsVector<M>::value && IsReference<M>()) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            Copy(from[i], to[i], map);
    } else {
        to = from;
    }
}

} // namespace fields
} // namespace engine
