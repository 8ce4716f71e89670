#include "tests/support/TempFolder.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace testing_support {
namespace {

// The running test as "Suite.Name", or "notest" outside a test.
std::string CurrentTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return "notest";
    return std::string(info->test_suite_name()) + "." + info->name();
}

// Only letters, digits, '.', '-' and '_' survive, so parameterised names
// ("Suite/Name/3") make one folder name, not a path; long names are cut.
std::string Sanitised(std::string text) {
    for (char& c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_';
        if (!plain)
            c = '_';
    }
    constexpr std::size_t LONGEST = 80;
    if (text.size() > LONGEST)
        text.resize(LONGEST);
    return text;
}

} // namespace

TempFolder::TempFolder(std::string_view tag) {
    static std::atomic<int> serial{0};
    std::string name = "rc-" + Sanitised(CurrentTestName());
    if (!tag.empty())
        name += "-" + Sanitised(std::string(tag));
    name += "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + "-XXXXXX";
    // mkdtemp adds the random suffix and creates the folder atomically.
    std::string pattern = (std::filesystem::temp_directory_path() / name).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative, std::string_view text) const {
    const std::filesystem::path file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
}

} // namespace testing_support
