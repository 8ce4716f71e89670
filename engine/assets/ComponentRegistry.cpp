/*
 * Holds the process-wide table that turns component type names into factories and field
 * descriptions. The name map owns each TypeInfo and the type map points into it, so an entry must
 * go into both. Add is the one writer, and nothing here removes an entry, so a pointer from Find
 * stays good while the table lives.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/core/Log.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {
struct RegistryState {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

RegistryState& S() {
    static RegistryState state;
    return state;
}
} // namespace

void ComponentRegistry::Add(std::unique_ptr<TypeInfo> info) {
    RegistryState& s = S();
    // The same name for the same type is dropped silently; for another type it is logged. Either
    // way the first TypeInfo stays.
    if (auto it = s.byName.find(info->name); it != s.byName.end()) {
        if (it->second->type != info->type)
            Log::ErrorF("Component type name \"{}\" is already registered for another type; kept the first",
                        info->name);
        return;
    }
    if (auto it = s.byType.find(info->type); it != s.byType.end()) {
        Log::ErrorF("Component type \"{}\" is already registered as \"{}\"; kept the first", info->name,
                    it->second->name);
        return;
    }
    // Taken before the move below; the heap object keeps its address when its owner changes.
    s.byType[info->type] = info.get();
    std::string name = info->name;
    s.byName.emplace(std::move(name), std::move(info));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const TypeInfo* info = Find(name);
    return info ? info->create() : nullptr;
}

std::string_view ComponentRegistry::NameOf(std::type_index type) {
    const TypeInfo* info = Find(type);
    return info ? std::string_view(info->name) : std::string_view();
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) {
    const auto& byName = S().byName;
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) {
    const auto& byType = S().byType;
    const auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

} // namespace engine
