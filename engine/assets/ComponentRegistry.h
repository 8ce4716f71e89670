#pragma once

#include "engine/assets/TypeBuilder.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// The component types that templates and scenes can name, each with a
// factory and its field description. Types are registered once at start-up
// (registration outlives resets: it describes code, not game state).
class ComponentRegistry {
public:
    // Registers T under a type name, with the fields of T::Describe if it has one.
    // Registering the same type under the same name again does nothing.
    template <typename T>
    requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
    static void Register(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        info->create = [] { return std::make_unique<T>(); };
        if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
            TypeBuilder<T> builder(*info);
            T::Describe(builder);
        }
        Add(std::move(info));
    }

    // A new component of the named type, or null when no such type is registered.
    static std::unique_ptr<Component> Create(std::string_view name);
    // The registered name of a type, or empty.
    static std::string_view NameOf(std::type_index type);
    // The description of a registered type by name or by type, or null.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);

private:
    static void Add(std::unique_ptr<TypeInfo> info);
};

} // namespace engine
