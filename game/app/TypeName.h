#pragma once

#include <string>
#include <typeindex>

namespace game {

// The name of a class as the game's messages show it: its registered
// component name when it has one, else its own name without namespaces.
std::string TypeName(std::type_index type);

} // namespace game
