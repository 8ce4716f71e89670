/*
 * Checks which folder is chosen for saved data, that it is created when missing, and how a folder
 * that cannot be made is reported. Each test sets a path and then asks for it, inside a temporary
 * root; the last one also swaps environment variables for the length of each case.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using engine::DataFolder;
using engine::Log;
namespace fs = std::filesystem;

namespace {
class DataFolderTest : public testing_support::EngineTest {
protected:
    testing_support::TempFolder _root;
};
} // namespace

TEST_F(DataFolderTest, CreatesTheChosenFolderOnFirstUse) {
    const fs::path dir = _root / "nested" / "data";
    // The trailing slash is dropped from the reported path, and both missing levels are created.
    DataFolder::SetPath(dir.string() + "/");
    EXPECT_EQ(DataFolder::Path(), dir.string());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(DataFolder::File("player.db"), (dir / "player.db").string());
    // The writability probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(DataFolderTest, UnusableFolderIsReportedOnceAndGivesNoPath) {
    // The temporary stream closes at the end of the statement, leaving a regular file where a
    // parent folder would be needed, so creation must fail.
    std::ofstream(_root / "file") << "x";
    DataFolder::SetPath((_root / "file" / "data").string());
    EXPECT_EQ(DataFolder::Path(), "");
    EXPECT_EQ(DataFolder::File("player.db"), "");
    // Two queries but one error: the second does not log the failure again.
    EXPECT_EQ(Log::ErrorCount(), 1);
}

namespace {
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string because a later setenv may invalidate the pointer
        // from getenv.
        if (const char* old = std::getenv(name))
            _old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(_old ? _old->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const char* value) {
        if (value)
            setenv(_name, value, 1);
        else
            unsetenv(_name);
    }
    // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
    const char* _name;
    // No value means the variable was unset, which is restored differently from one that was set
    // but empty.
    std::optional<std::string> _old;
};
} // namespace

// The per-user folder follows the XDG rules: an XDG_DATA_HOME that is unset,
// empty or relative is ignored for $HOME/.local/share, never taken as the
// filesystem root or the working folder.
TEST_F(DataFolderTest, TheDefaultFolderIgnoresAnEmptyOrRelativeDataHome) {
    const fs::path home = _root / "home";
    const std::string underHome = (home / ".local" / "share" / "Roll & Crush").string();
    const std::string xdg = (_root / "xdg").string();
    const struct {
        const char* dataHome; // null: unset
        std::string expected;
        bool noted;
    } cases[] = {
        {nullptr, underHome, false},
        {"", underHome, true},
        {"relative/share", underHome, true},
        {xdg.c_str(), (fs::path(xdg) / "Roll & Crush").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome ? std::string("\"") + c.dataHome + "\"" : "unset");
        const ScopedEnv homeEnv("HOME", home.c_str());
        const ScopedEnv dataHomeEnv("XDG_DATA_HOME", c.dataHome);
        // Drops lines logged by the previous case, which would otherwise count towards this one.
        Log::ClearCaptured();
        DataFolder::SetPath("");
        EXPECT_EQ(DataFolder::Path(), c.expected);
        // Nothing here creates the home or xdg folder beforehand, so the missing parents must be
        // created too.
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(Log::ErrorCount(), 0);
        bool noted = false;
        for (const engine::LogLine& line : Log::Captured())
            noted = noted || line.text.find("XDG_DATA_HOME is") != std::string::npos;
        EXPECT_EQ(noted, c.noted);
    }
}
