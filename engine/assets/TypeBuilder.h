#pragma once

#include "engine/assets/FieldCodec.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// One described field of a component type: how to read it from a template
// and how to copy it to a clone.
struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, const FieldReader&)> read;
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
};

// A registered component type: its name in templates, a factory and its fields.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view fieldName) const {
        for (const FieldInfo& f : fields)
            if (f.name == fieldName)
                return &f;
        return nullptr;
    }
};

// Handed to a component type's `static void Describe(engine::TypeBuilder<T>&)`
// to list the fields that templates set and clones copy:
//
//   static void Describe(engine::TypeBuilder<Wheel>& b) {
//       b.Field("_speed", &Wheel::_speed).Field("_body", &Wheel::_body);
//   }
//
// A derived type lists its base's fields with `b.template Inherit<Base>()`.
template <typename T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(&info) {}

    // Adds a field stored in a data member of T (or of one of its bases).
    template <typename C, typename M>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](Component& c, const nlohmann::json& j, const FieldReader& r) {
            return fields::Read(j, static_cast<C&>(static_cast<T&>(c)).*member, r);
        };
        field.copy = [member](const Component& from, Component& to, const CloneMap& map) {
            fields::Copy(static_cast<const C&>(static_cast<const T&>(from)).*member,
                         static_cast<C&>(static_cast<T&>(to)).*member, map);
        };
        _info->fields.push_back(std::move(field));
        return *this;
    }

    // Adds the fields that Base describes.
    template <typename Base>
    requires std::is_base_of_v<Base, T> TypeBuilder& Inherit() {
        TypeBuilder<Base> base(*_info);
        Base::Describe(base);
        return *this;
    }

private:
    TypeInfo* _info;
};

} // namespace engine
