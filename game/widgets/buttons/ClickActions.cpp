#include "game/widgets/buttons/ClickActions.h"

#include "engine/core/Log.h"

#include <map>

namespace game {
namespace {

std::map<std::string, ClickActions::Action, std::less<>>& Actions() {
    static std::map<std::string, ClickActions::Action, std::less<>> actions;
    return actions;
}

} // namespace

void ClickActions::Add(std::string name, Action action) {
    Actions()[std::move(name)] = std::move(action);
}

bool ClickActions::Has(std::string_view name) {
    return Actions().find(name) != Actions().end();
}

void ClickActions::Invoke(std::string_view name, engine::GameObject* object, std::string_view where) {
    auto it = Actions().find(name);
    if (it == Actions().end()) {
        engine::Log::ErrorF("{}: no click operation named \"{}\"", where, name);
        return;
    }
    if (!object) {
        engine::Log::ErrorF("{}: the click operation \"{}\" has no target object", where, name);
        return;
    }
    it->second(*object);
}

} // namespace game
