/*
 * Diverts failed engine asserts into a list while an object lives, then puts the earlier handler
 * back; both are file-wide, so two objects must not overlap.
 */
#include "tests/support/RecordedAsserts.h"

#include "engine/core/Assert.h"

#include <string_view>

namespace testing_support {
namespace {
std::vector<std::string> g_failures;
engine::AssertHandler g_previous = nullptr;

void Record(std::string_view condition, std::string_view message, std::string_view, int) {
    g_failures.push_back(std::string(message) + " (" + std::string(condition) + ")");
}
} // namespace

RecordedAsserts::RecordedAsserts() {
    g_failures.clear();
    // The displaced handler is kept because the destructor must restore it, whatever it was.
    g_previous = engine::SetAssertHandler(Record);
}

RecordedAsserts::~RecordedAsserts() {
    engine::SetAssertHandler(g_previous);
    g_failures.clear();
}

const std::vector<std::string>& RecordedAsserts::failures() const {
    return g_failures;
}

std::size_t RecordedAsserts::Expected(std::size_t n) {
    return engine::ASSERTS_LIVE ? n : 0;
}

} // namespace testing_support
