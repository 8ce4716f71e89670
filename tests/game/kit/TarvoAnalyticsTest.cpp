// The kit's analytics log: one JSON line per report in the data folder, and
// reports kept (not lost) while the folder cannot be written.
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/kit/Tarvo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using game::Tarvo;

namespace {
using testing_support::TempFolder;

// A line that is not valid JSON makes parse throw, which fails the calling test, so reading the
// file back is itself a check. A missing file gives an empty vector, which is why callers assert
// the size before they index.
std::vector<nlohmann::json> ReadReports(const std::filesystem::path& file) {
    std::vector<nlohmann::json> reports;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        reports.push_back(nlohmann::json::parse(line));
    return reports;
}

class TarvoAnalytics : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::DataFolder::SetPath(_folder.String());
    }
    std::filesystem::path File() const { return _folder.Path() / "analytics.jsonl"; }
    // GoogleTest builds a new fixture for each test, so this member exists before SetUp reads its
    // path and outlives the test body.
    TempFolder _folder;
};
} // namespace

TEST_F(TarvoAnalytics, AppendsOneLinePerReportWithItsFields) {
    Tarvo::trackLevelStarted(3);
    Tarvo::trackLevelFailed(3, 0);
    Tarvo::trackLevelCompleted(3, 2);
    Tarvo::trackEvent("revive_skip", 4);

    const auto reports = ReadReports(File());
    // Fatal on a wrong count, because indexing past the end of the vector below would be
    // undefined.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0]["event"], "level_started");
    EXPECT_EQ(reports[0]["level"], 3);
    // Asked with contains, since operator[] on a const json object must not be given a key it
    // lacks.
    EXPECT_FALSE(reports[0].contains("score"));
    EXPECT_EQ(reports[1]["event"], "level_failed");
    EXPECT_EQ(reports[1]["score"], 0);
    EXPECT_EQ(reports[2]["event"], "level_completed");
    EXPECT_EQ(reports[2]["level"], 3);
    EXPECT_EQ(reports[2]["score"], 2);
    EXPECT_EQ(reports[3]["event"], "revive_skip");
    EXPECT_EQ(reports[3]["parameter"], 4);
    EXPECT_FALSE(reports[3].contains("level"));
    for (const auto& r : reports) {
        // UTC ISO 8601 with milliseconds, e.g. 2024-05-01T12:00:00.123Z
        const std::string time = r["time"];
        // The date takes 10 characters, the T 1, the time with milliseconds 12 and the Z 1: 24 in
        // all.
        EXPECT_EQ(time.size(), 24u) << time;
        EXPECT_EQ(time.back(), 'Z');
    }
}

// Readers of the file take the lines as written: compact JSON, the fields in
// this order, names escaped as JSON escapes them (a bad byte replaced).
TEST_F(TarvoAnalytics, EachLineIsCompactJsonWithItsFieldsInOrder) {
    // The before text runs up to the opening quote of the time value, the last part of a record
    // that can be known in advance. The lambdas capture nothing, so they convert to plain function
    // pointers.
    struct Case {
        void (*report)();
        std::string before;
    };
    // In the raw strings a backslash stays a backslash, so the newline in the name is expected as
    // the two characters \n and the record stays on one line. The byte FF cannot occur in UTF-8
    // and is expected as EF BF BD, the replacement character U+FFFD.
    const Case cases[] = {
        {[] { Tarvo::trackLevelStarted(12); }, R"({"event":"level_started","level":12,"time":")"},
        {[] { Tarvo::trackLevelCompleted(3, 2); },
         R"({"event":"level_completed","level":3,"score":2,"time":")"},
        {[] { Tarvo::trackLevelFailed(-1, 0); }, R"({"event":"level_failed","level":-1,"score":0,"time":")"},
        {[] { Tarvo::trackEvent("revive_skip", 4); }, R"({"event":"revive_skip","parameter":4,"time":")"},
        {[] { Tarvo::trackEvent("say \"hi\"\n", 1); }, R"({"event":"say \"hi\"\n","parameter":1,"time":")"},
        {[] { Tarvo::trackEvent("bad\xFFname", 1); },
         "{\"event\":\"bad\xEF\xBF\xBDname\",\"parameter\":1,\"time\":\""},
    };
    for (const Case& c : cases)
        c.report();
    // Binary mode keeps a carriage return in the line if one was written, and the length check
    // below would then fail.
    std::ifstream in(File(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(cases[i].before);
        EXPECT_TRUE(lines[i].starts_with(cases[i].before)) << lines[i];
        // The time, then the end of the record.
        EXPECT_EQ(lines[i].size(), cases[i].before.size() + 26) << lines[i];
        // The 26 characters after the prefix are the 24 of the time, its closing quote and the
        // brace, so no further field can follow the time.
        EXPECT_TRUE(lines[i].ends_with("Z\"}")) << lines[i];
    }
}

TEST_F(TarvoAnalytics, AppendsToWhatEarlierRunsWrote) {
    { std::ofstream(File()) << "{\"event\":\"level_started\",\"level\":1,\"time\":\"x\"}\n"; }
    // The stream above was a temporary, closed at the end of its statement, so the earlier record
    // is in the file before this report is appended.
    Tarvo::trackLevelStarted(2);
    const auto reports = ReadReports(File());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1]["level"], 2);
}

// A power loss can cut the last record short; the next report must start on
// a line of its own instead of being glued onto the torn one.
TEST_F(TarvoAnalytics, ARecordTornByAPowerLossIsNotGluedToTheNext) {
    struct Case {
        const char* what;
        std::string before;
        std::size_t wholeLinesBefore;
    };
    const Case cases[] = {
        {"a torn last line", "{\"event\":\"level_started\",\"level\":1,\"time\":\"x\"}\n{\"event\":\"lev", 1},
        {"a whole last line", "{\"event\":\"level_started\",\"level\":1,\"time\":\"x\"}\n", 1},
        {"an empty file", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        { std::ofstream(File(), std::ios::binary | std::ios::trunc) << c.before; }
        Tarvo::trackLevelStarted(2);
        std::ifstream in(File());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        ASSERT_FALSE(lines.empty());
        // A record glued onto the torn text would not parse, and this would throw.
        const nlohmann::json last = nlohmann::json::parse(lines.back());
        EXPECT_EQ(last["level"], 2);
        std::size_t whole = 0;
        for (const std::string& line : lines)
            if (nlohmann::json::accept(line))
                ++whole;
        // Counted with accept, which returns false where parse would throw, because the torn line
        // is still in the file. The torn case goes from 1 whole line to 2.
        EXPECT_EQ(whole, c.wholeLinesBefore + 1);
        // The torn case leaves the whole line, the torn piece and the new record, 3 lines. The
        // emptiness test comes first because back() on an empty string is undefined.
        EXPECT_EQ(lines.size(), c.before.empty() ? 1u : (c.before.back() == '\n' ? 2u : 3u));
    }
}

TEST_F(TarvoAnalytics, KeepsReportsWhileTheFolderCannotBeWrittenAndWritesThemLater) {
    // A folder below a plain file can never be created.
    { std::ofstream(_folder.Path() / "blocker") << "x"; }
    engine::DataFolder::SetPath((_folder.Path() / "blocker" / "data").string());
    engine::Log::ClearCaptured();

    Tarvo::trackLevelStarted(1);
    Tarvo::trackLevelFailed(1, 0);
    EXPECT_EQ(Tarvo::PendingReports(), 2u);
    int kitErrors = 0;
    for (const auto& line : engine::Log::Captured())
        kitErrors += line.level == engine::LogLevel::Error && line.text.starts_with("Analytics:");
    // Two reports could not be written, yet one error is expected: the second failure in a row is
    // not logged again.
    EXPECT_EQ(kitErrors, 1);

    engine::DataFolder::SetPath(_folder.String());
    // The two kept reports go out with this one, oldest first, so the file ends up with 3 lines in
    // the order of the calls.
    Tarvo::trackLevelStarted(1);
    EXPECT_EQ(Tarvo::PendingReports(), 0u);
    const auto reports = ReadReports(File());
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0]["event"], "level_started");
    EXPECT_EQ(reports[1]["event"], "level_failed");
    EXPECT_EQ(reports[2]["event"], "level_started");
}

TEST_F(TarvoAnalytics, AnEventNameWithABrokenByteStillWritesAValidLine) {
    Tarvo::trackEvent("bad\xFFname", 1);
    const auto reports = ReadReports(File());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["parameter"], 1);
}
