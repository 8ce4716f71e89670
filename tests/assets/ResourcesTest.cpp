/*
 * Checks how JSON assets are found under root folders, cached, converted to types, and reported
 * when bad. Tests write files into a temporary folder, whose subfolder "a" is the first root, and
 * load them by a path without the .json ending. The cache and the captured log are shared state,
 * so the error counts depend on the order of loads within a test. A missing file gives null
 * silently, while a bad one gives null and an error naming it.
 */
#include "engine/assets/Resources.h"

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using engine::Log;
using engine::LogLevel;
using engine::Resources;
namespace fs = std::filesystem;

namespace {
// A configuration record as game code would load it.
struct Speeds {
    float walk = 0;
    int steps = 0;
};
// The JSON library finds this through the namespace of Speeds, so the two must stay together. at()
// throws when a key is absent and get_to() when the type is wrong, which is how "walk": "fast"
// becomes a failed load.
void from_json(const nlohmann::json& j, Speeds& s) {
    j.at("walk").get_to(s.walk);
    j.at("steps").get_to(s.steps);
}

class ResourcesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The root is a subfolder so that tests can put files beside it: outside the assets, or in
        // "b" as a second root.
        Resources::SetRoot((_dir / "a").string());
    }
    // Paths here start at the temporary folder and keep their ending: "a/x.json" is what the
    // loader knows as "x".
    void Write(const std::string& relative, const std::string& text) { _dir.Write(relative, text); }
    testing_support::TempFolder _dir;
};
} // namespace

TEST_F(ResourcesTest, JsonIsReadOnceAndMissingFilesGiveNothingSilently) {
    Write("a/DataSheets/Config.json", R"({"walk": 1.5, "steps": 3})");
    const nlohmann::json* first = Resources::LoadJson("DataSheets/Config");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["steps"], 3);
    // The file changes after its first load. Getting the same pointer, with steps still 3, shows
    // that the answer comes from the cache and that the earlier pointer stays valid.
    Write("a/DataSheets/Config.json", R"({"walk": 9, "steps": 9})");
    EXPECT_EQ(Resources::LoadJson("DataSheets/Config"), first);
    EXPECT_EQ((*first)["steps"], 3);

    EXPECT_EQ(Resources::LoadJson("DataSheets/Absent"), nullptr);
    EXPECT_EQ(Resources::Load<Speeds>("DataSheets/Absent"), nullptr);
    // The log is empty, not merely free of errors: an absent file does not even earn a warning.
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(ResourcesTest, MalformedJsonIsReportedWithFileLineAndColumn) {
    Write("a/DataSheets/Broken.json", "{\n  \"walk\": 1,\n  \"steps\" 2\n}\n");
    EXPECT_EQ(Resources::LoadJson("DataSheets/Broken"), nullptr);
    ASSERT_EQ(Log::ErrorCount(), 1);
    const std::string file = (_dir / "a" / "DataSheets" / "Broken.json").string();
    const std::string& line = Log::Captured().back().text;
    EXPECT_EQ(line.rfind("Malformed JSON in " + file + " at line 3, column 11: ", 0), 0u) << line;
    // Asked again, it stays broken without a second report.
    EXPECT_EQ(Resources::Load<Speeds>("DataSheets/Broken"), nullptr);
    EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(ResourcesTest, TypedAssetsAreSharedAndTypeErrorsNameTheFile) {
    Write("a/DataSheets/Good.json", R"({"walk": 2.5, "steps": 4})");
    Write("a/DataSheets/Wrong.json", R"({"walk": "fast", "steps": 4})");
    auto good = Resources::Load<Speeds>("DataSheets/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_FLOAT_EQ(good->walk, 2.5f);
    EXPECT_EQ(good->steps, 4);
    // Compares pointers, not contents: the second load hands out the object already built.
    EXPECT_EQ(Resources::Load<Speeds>("DataSheets/Good"), good);

    // This file is valid JSON, so the failure arises later, in from_json, and must still be
    // reported under the file's name.
    EXPECT_EQ(Resources::Load<Speeds>("DataSheets/Wrong"), nullptr);
    ASSERT_EQ(Log::ErrorCount(), 1);
    EXPECT_NE(Log::Captured().back().text.find((_dir / "a" / "DataSheets" / "Wrong.json").string()),
              std::string::npos);
}

TEST_F(ResourcesTest, RootsAreSearchedInOrder) {
    // "x" is in both folders and the first root wins with 1; "y" is only in the second, so the
    // search goes on and finds 3.
    Resources::AddRoot((_dir / "b").string());
    Write("a/x.json", "1");
    Write("b/x.json", "2");
    Write("b/y.json", "3");
    EXPECT_EQ(*Resources::LoadJson("x"), 1);
    EXPECT_EQ(*Resources::LoadJson("y"), 3);
}

TEST_F(ResourcesTest, PathsCannotLeaveTheAssetFolders) {
    // Lies just outside the root, where "../secret" would lead if it were simply joined on. The
    // error count below tells a refusal from a file that was not found, which logs nothing.
    Write("secret.json", "42");
    for (const char* path : {"../secret", "/etc/passwd", "x/../../secret", "..\\secret", "C:/secret"}) {
        SCOPED_TRACE(path);
        Log::ClearCaptured();
        EXPECT_EQ(Resources::LoadJson(path), nullptr);
        EXPECT_EQ(Log::ErrorCount(), 1);
    }
}

// Whatever the parser or a reader throws, the asset is malformed: one error
// naming its file, null for the caller, and the game goes on.
TEST_F(ResourcesTest, BadAssetsOfEveryKindAreNamedAndGiveNothing) {
    const struct {
        const char* name;
        // A std::string, because the "Nul" row has a zero byte in the middle: its length of 24 is
        // given so that the text does not end there. The huge exponents exceed what a double can
        // hold, about 1.8e308.
        std::string text;
    } cases[] = {
        {"HugeNumber", R"({"walk": 1e999, "steps": 3})"},
        {"HugeNegative", R"({"walk": -1e400, "steps": 3})"},
        {"HugeInList", "[1, 2, 1e309]"},
        {"Truncated", R"({"walk": 1.5, "ste)"},
        {"Empty", ""},
        {"BadUtf8", "{\"walk\": \"\xff\xfe\", \"steps\": 1}"},
        {"DeepNesting", std::string(100000, '[') + std::string(100000, ']')},
        {"Nul", std::string("{\"walk\": 1,\0 \"steps\": 2}", 24)},
        {"Twice", "{} {}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearCaptured();
        const std::string path = std::string("DataSheets/") + c.name;
        Write("a/" + path + ".json", c.text);
        const nlohmann::json* json = Resources::LoadJson(path);
        if (std::string(c.name) == "DeepNesting") {
            // Deep but well formed: it parses, and a reader that expects an object says so.
            ASSERT_NE(json, nullptr);
            // The outermost value is an array, on which at("walk") throws, so the one error
            // counted below comes from this typed load.
            EXPECT_EQ(Resources::Load<Speeds>(path), nullptr);
        } else {
            EXPECT_EQ(json, nullptr);
        }
        ASSERT_EQ(Log::ErrorCount(), 1);
        EXPECT_NE(Log::Captured().back().text.find((_dir / "a" / (path + ".json")).string()),
                  std::string::npos)
            << Log::Captured().back().text;
    }
}

// Messages about data from a sheet end with where it came from.
TEST_F(ResourcesTest, ProvenanceSaysWhereASheetCameFromOrWhatWentWrong) {
    Write("a/Good.json", R"({"walk": 1, "steps": 2})");
    Write("a/Broken.json", "{");
    Write("a/Wrong.json", R"({"walk": "x"})");
    EXPECT_EQ(Resources::Provenance<Speeds>("Good"), "");
    // The results of these four loads are not needed; they leave the record that Provenance reads.
    // Before them it had nothing to tell, even for a file that exists.
    Resources::Load<Speeds>("Good");
    Resources::Load<Speeds>("Broken");
    Resources::Load<Speeds>("Wrong");
    Resources::Load<Speeds>("Absent");
    const std::string root = (_dir / "a").string();
    EXPECT_EQ(Resources::Provenance<Speeds>("Good"), "in " + root + "/Good.json");
    EXPECT_EQ(Resources::Provenance<Speeds>("Broken"), root + "/Broken.json is malformed");
    EXPECT_EQ(Resources::Provenance<Speeds>("Wrong"), root + "/Wrong.json does not fit its type");
    EXPECT_EQ(Resources::Provenance<Speeds>("Absent"), "Absent.json is missing");
}

TEST_F(ResourcesTest, AFilePastTheSizeLimitIsRefusedByName) {
    Write("a/DataSheets/Huge.json", "{}");
    // Grows the file to one byte past the limit without building that much text in memory.
    fs::resize_file(_dir / "a" / "DataSheets" / "Huge.json", Resources::MAX_FILE_BYTES + 1);
    EXPECT_EQ(Resources::LoadJson("DataSheets/Huge"), nullptr);
    EXPECT_FALSE(Resources::ReadFile("DataSheets/Huge.json"));
    ASSERT_FALSE(Log::Captured().empty());
    EXPECT_NE(Log::Captured().front().text.find("more than the 16 MB a game file may hold"),
              std::string::npos)
        << Log::Captured().front().text;
}
