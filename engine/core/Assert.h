#pragma once

#include <string_view>

// Contract checks. ENGINE_ASSERT(condition, message) states what a caller
// must hold to (the rules of an API, what a component's template must bind):
// live in debug and sanitizer builds, where a broken contract stops the
// program at once with the condition, the message and the place, and
// compiled out of release builds (NDEBUG), where the code behind it still
// copes. It is for mistakes in code; what data can get wrong is a data error
// that names the file, object and field, logged in every build.
#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) static_cast<void>(0)
#else
#define ENGINE_ASSERT(condition, message)                                                                    \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, (message), __FILE__, __LINE__))
#endif

namespace engine {

// True when ENGINE_ASSERT checks (a build without NDEBUG).
constexpr bool ASSERTS_LIVE =
#ifdef NDEBUG
    false;
#else
    true;
#endif

// What a failed assert does. The default logs the failure and aborts; tests
// that break a contract on purpose install one that records it instead.
using AssertHandler = void (*)(std::string_view condition, std::string_view message, std::string_view file,
                               int line);

// Installs a handler (null: the default); returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);

// Called by ENGINE_ASSERT when its condition is false.
void AssertFailed(std::string_view condition, std::string_view message, std::string_view file, int line);

} // namespace engine
