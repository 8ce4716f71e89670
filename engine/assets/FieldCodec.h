#pragma once

#include "engine/assets/Resources.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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

// The readers of single values, compiled once in FieldCodec.cpp so that a
// component's Describe compiles without the JSON library. Each logs through
// the reader and returns false when the value does not fit (the field then
// keeps its default).
bool ReadValue(const nlohmann::json& j, bool& out, const FieldReader& r);
bool ReadValue(const nlohmann::json& j, std::string& out, const FieldReader& r);
bool ReadValue(const nlohmann::json& j, Vec2& out, const FieldReader& r);
bool ReadValue(const nlohmann::json& j, Vec3& out, const FieldReader& r);
bool ReadValue(const nlohmann::json& j, Color& out, const FieldReader& r);
bool ReadValue(const nlohmann::json& j, Quat& out, const FieldReader& r);
// Whole numbers in the range of M, and real numbers; made for every integral
// and floating type of the language.
template <typename M> bool ReadNumber(const nlohmann::json& j, M& out, const FieldReader& r);
// An enumerator by name or number: true with `name` empty and `number` set
// for a number, true with `name` set for a name.
bool ReadEnumerator(const nlohmann::json& j, long long& number, std::string& name, const FieldReader& r);
// The path of an object (a reference field): null is no object and defers
// nothing; a path is handed to `assign` once the tree exists.
bool ReadPath(const nlohmann::json& j, const FieldReader& r, std::function<bool(GameObject*)> assign);
// A resource path; null leaves `path` empty.
bool ReadAssetPath(const nlohmann::json& j, std::string& path, const FieldReader& r);
// An array's length, then its elements with the reader of each.
bool ReadArray(const nlohmann::json& j, std::size_t& count, const FieldReader& r);
const nlohmann::json& Element(const nlohmann::json& j, std::size_t i);
FieldReader ElementReader(const FieldReader& r, std::size_t i);
// A record read by its own from_json; the JSON library's errors are logged.
bool ReadRecord(const nlohmann::json& j, const FieldReader& r,
                const std::function<void(const nlohmann::json&)>& convert);

// Types with a from_json of their own (found by argument-dependent lookup).
template <typename M>
concept Record = requires(const nlohmann::json& json, M& value) {
    from_json(json, value);
};

// Reads a JSON value into a field; logs through the reader and returns false
// when the value does not fit (the field then keeps its default).
template <typename M> bool Read(const nlohmann::json& j, M& out, const FieldReader& r) {
    if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::string> || std::is_same_v<M, Vec2> ||
                  std::is_same_v<M, Vec3> || std::is_same_v<M, Vec4> || std::is_same_v<M, Quat>) {
        return ReadValue(j, out, r);
    } else if constexpr (std::is_arithmetic_v<M>) {
        return ReadNumber(j, out, r);
    } else if constexpr (HasEnumTable<M>) {
        long long number = 0;
        std::string name;
        if (!ReadEnumerator(j, number, name, r))
            return false;
        if (name.empty()) {
            out = static_cast<M>(static_cast<std::underlying_type_t<M>>(number));
            return true;
        }
        const auto value = EnumFromName<M>(name);
        if (!value)
            return r.Error("unknown enumerator \"" + name + "\"");
        out = *value;
        return true;
    } else if constexpr (std::is_pointer_v<M> && SceneTarget<std::remove_pointer_t<M>>) {
        using X = std::remove_pointer_t<M>;
        out = nullptr;
        return ReadPath(j, r, [&out](GameObject* o) {
            out = TargetOn<X>(o);
            return !o || out;
        });
    } else if constexpr (IsRef<M>::value) {
        using X = typename IsRef<M>::Type;
        static_assert(SceneTarget<X>, "Ref fields must point at a GameObject, a Transform or a component");
        out = M();
        return ReadPath(j, r, [&out](GameObject* o) {
            X* target = TargetOn<X>(o);
            out = M(target);
            return !o || target;
        });
    } else if constexpr (IsAsset<M>::value) {
        out = nullptr;
        std::string path;
        if (!ReadAssetPath(j, path, r))
            return false;
        if (path.empty())
            return true;
        out = Resources::Load<typename IsAsset<M>::Type>(path);
        if (!out)
            return r.Error("asset \"" + path + "\" is missing or unreadable");
        return true;
    } else if constexpr (IsVector<M>::value) {
        using E = typename M::value_type;
        std::size_t count = 0;
        if (!ReadArray(j, count, r))
            return false;
        out.clear();
        out.resize(count);
        bool ok = true;
        for (std::size_t i = 0; i < count; ++i) {
            // A bad element is logged and keeps its default; the rest still load.
            if constexpr (std::is_same_v<E, bool>) {
                bool value = false;
                ok = Read(Element(j, i), value, ElementReader(r, i)) && ok;
                out[i] = value;
            } else {
                ok = Read(Element(j, i), out[i], ElementReader(r, i)) && ok;
            }
        }
        return ok;
    } else if constexpr (Record<M>) {
        return ReadRecord(j, r, [&out](const nlohmann::json& value) { from_json(value, out); });
    } else {
        static_assert(sizeof(M) == 0, "this field type cannot be read from a template");
    }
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
