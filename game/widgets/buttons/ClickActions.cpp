/*
 * Keeps one table from operation name to callable: Add fills it, Has and Invoke look names up in
 * it, and Invoke runs the match on the object it is given.
 */
#include "game/widgets/buttons/ClickActions.h"

#include "engine/core/Log.h"

#include <map>

namespace game {
namespace {

// Built on first use, so a registration during static initialisation finds the table ready.
std::map<std::string, ClickActions::Action, std::less<>>& Actions() {
    static std::map<std::string, ClickActions::Action, std::less<>> actions;
    return actions;
}

} // namespace

void ClickActions::Add(std::string name, Action action) {
    // A repeated name replaces the earlier action.
    Actions()[std::move(name)] = std::move(action);
}

bool ClickActions::Has(std::string_view name) {
    return Actions().find(name) != Actions().end();
}

void ClickActions::Invoke(std::string_view name, engine::GameObject* object, std::string_view button) {
    auto it = Actions().find(name);
    if (it == Actions().end()) {
        engine::Log::ErrorF("button \"{}\": no click operation named \"{}\"", button, name);
        return;
    }
    if (!object) {
        engine::Log::ErrorF("button \"{}\": the click operation \"{}\" has no target object", button, name);
        return;
    }
    it->second(*object);
}

} // namespace game
