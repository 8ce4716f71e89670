#include "game/app/Singleton.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace game::detail {

std::string ReadableTypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep the class's own name: namespaces are an implementation detail of ours.
    const auto templateStart = name.find('<');
    const auto lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos)
        name.erase(0, lastScope + 2);
    return name;
}

} // namespace game::detail
