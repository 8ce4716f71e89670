#pragma once

#include <string>
#include <typeindex>

namespace engine {

// The name of a class as messages show it: its registered
// component name when it has one, else its own name without namespaces.
std::string TypeName(std::type_index type);

} // namespace engine
