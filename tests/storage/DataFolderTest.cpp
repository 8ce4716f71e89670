/*
 * Checks that a usable data folder is created with its missing parents, and that an unusable one
 * gives empty paths and a single error.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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
    // The trailing slash must be gone from what Path returns.
    DataFolder::SetPath(dir.string() + "/");
    EXPECT_EQ(DataFolder::Path(), dir.string());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(DataFolder::File("player.db"), (dir / "player.db").string());
    // The writability probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(DataFolderTest, UnusableFolderIsReportedOnceAndGivesNoPath) {
    // A regular file stands where a parent folder is needed, so "file/data" cannot be created.
    std::ofstream(_root / "file") << "x";
    DataFolder::SetPath((_root / "file" / "data").string());
    EXPECT_EQ(DataFolder::Path(), "");
    // The second request fails too, without logging again.
    EXPECT_EQ(DataFolder::File("player.db"), "");
    EXPECT_EQ(Log::ErrorCount(), 1);
}
