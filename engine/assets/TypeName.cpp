/*
 * Prefers the registered component name and otherwise demangles the C++ type name and cuts its
 * namespaces.
 */
#include "engine/assets/TypeName.h"

#include "engine/assets/ComponentRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string TypeName(std::type_index type) {
    if (const std::string_view registered = engine::ComponentRegistry::NameOf(type); !registered.empty())
        return std::string(registered);
    int status = 0;
    // __cxa_demangle allocates the text with malloc, so it is released with free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Namespaces are ours, not part of the class's name.
    const auto templateStart = name.find('<');
    // Searching back from "<" leaves template arguments alone: "engine::Pool<engine::Ball>"
    // becomes "Pool<engine::Ball>".
    const auto lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos)
        name.erase(0, lastScope + 2);
    return name;
}

} // namespace engine
