// The four reports of a level's life and the two persisted counters that ride
// along as their score.
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStorage.h"
#include "game/ads/Advertisment.h"
#include "game/ads/AnalyticsEvents.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using engine::PlayerStorage;
using game::Advertisment;
using game::AnalyticsEvents;

namespace {
using testing_support::TempFolder;

// Sends level and garage reports through Advertisment and reads them back from the analytics file
// in a temporary data folder. The two counters live in PlayerStorage, and AnalyticsEvents works on
// a copy that Init loads. A test that seeds the store therefore has to call Init before it sends a
// report.
class AnalyticsReports : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // gtest builds a new fixture for each test, so each one gets its own folder and starts
        // without earlier reports.
        engine::DataFolder::SetPath(_folder.String());
    }
    // Reads the whole file again on each call. A file that does not exist yet gives an empty list,
    // and a malformed line throws and so fails the test.
    std::vector<nlohmann::json> Reports() const {
        std::vector<nlohmann::json> reports;
        std::ifstream in(_folder.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            reports.push_back(nlohmann::json::parse(line));
        return reports;
    }
    TempFolder _folder;
};
} // namespace

TEST_F(AnalyticsReports, CountersLoadFromTheStoreAndDefaultToZero) {
    AnalyticsEvents::Init();
    EXPECT_EQ(AnalyticsEvents::CountDeadsLevelFailed(), 0);
    EXPECT_EQ(AnalyticsEvents::CountDeadsLevelComplete(), 0);
    // Written straight to the store, past the loaded copy; the second Init is what has to pick the
    // values up.
    PlayerStorage::SetInt("CountDeadsLevelFailed", 4);
    PlayerStorage::SetInt("CountDeadsLevelComplete", 6);
    AnalyticsEvents::Init();
    EXPECT_EQ(AnalyticsEvents::CountDeadsLevelFailed(), 4);
    EXPECT_EQ(AnalyticsEvents::CountDeadsLevelComplete(), 6);
}

TEST_F(AnalyticsReports, EveryCounterWriteIsStoredAndFlushed) {
    const int saves = PlayerStorage::SaveCount();
    AnalyticsEvents::SetCountDeadsLevelFailed(2);
    AnalyticsEvents::SetCountDeadsLevelComplete(3);
    // Counted from a baseline: two writes must give exactly two more saves, so neither waits for
    // the other.
    EXPECT_EQ(PlayerStorage::SaveCount(), saves + 2);
    EXPECT_EQ(PlayerStorage::GetInt("CountDeadsLevelFailed", -1), 2);
    EXPECT_EQ(PlayerStorage::GetInt("CountDeadsLevelComplete", -1), 3);
    AnalyticsEvents::ClearDeadsLevelFailed();
    AnalyticsEvents::ClearDeadsLevelComplete();
    // The default of -1 shows that clearing stores a real 0 rather than leaving the key out.
    EXPECT_EQ(PlayerStorage::GetInt("CountDeadsLevelFailed", -1), 0);
    EXPECT_EQ(PlayerStorage::GetInt("CountDeadsLevelComplete", -1), 0);
}

TEST_F(AnalyticsReports, FailureSendsTheFailedCounterThenClearsIt) {
    // The two seeds differ, so a report that took the wrong counter would show.
    PlayerStorage::SetInt("CountDeadsLevelFailed", 5);
    PlayerStorage::SetInt("CountDeadsLevelComplete", 7);
    AnalyticsEvents::Init();
    Advertisment::LevelFailed(2);
    Advertisment::LevelFailed(2);
    const auto r = Reports();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["event"], "level_failed");
    EXPECT_EQ(r[0]["level"], 2);
    EXPECT_EQ(r[0]["score"], 5);
    // The first failure sends 5 and then clears, so the second sends 0. Clearing before sending
    // would make both 0.
    EXPECT_EQ(r[1]["score"], 0);
    EXPECT_EQ(PlayerStorage::GetInt("CountDeadsLevelFailed", -1), 0);
    // A failure leaves the completed counter alone, while a completion clears both.
    EXPECT_EQ(AnalyticsEvents::CountDeadsLevelComplete(), 7);
}

TEST_F(AnalyticsReports, CompletionSendsTheCompletedCounterThenClearsBoth) {
    PlayerStorage::SetInt("CountDeadsLevelFailed", 5);
    PlayerStorage::SetInt("CountDeadsLevelComplete", 7);
    AnalyticsEvents::Init();
    Advertisment::LevelComplete(3);
    const auto r = Reports();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["event"], "level_completed");
    EXPECT_EQ(r[0]["level"], 3);
    EXPECT_EQ(r[0]["score"], 7);
    EXPECT_EQ(PlayerStorage::GetInt("CountDeadsLevelFailed", -1), 0);
    EXPECT_EQ(PlayerStorage::GetInt("CountDeadsLevelComplete", -1), 0);
}

TEST_F(AnalyticsReports, StartAndReviveSkipCarryTheirNumbers) {
    Advertisment::LevelStarted(1);
    Advertisment::ReviveSkip(1);
    const auto r = Reports();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["event"], "level_started");
    EXPECT_EQ(r[0]["level"], 1);
    EXPECT_EQ(r[1]["event"], "revive_skip");
    // The skip carries its number under "parameter", not under "level" as the start does.
    EXPECT_EQ(r[1]["parameter"], 1);
}

TEST_F(AnalyticsReports, GarageReportsCarryTheLookAndItsPrice) {
    Advertisment::WheelBought(3, 500);
    Advertisment::WheelSelected(3);
    const auto r = Reports();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["event"], "wheel_bought");
    EXPECT_EQ(r[0]["look"], 3);
    EXPECT_EQ(r[0]["price"], 500);
    // Only the presence of the time is checked, since its value changes with each run.
    EXPECT_TRUE(r[0].contains("time"));
    EXPECT_EQ(r[1]["event"], "wheel_selected");
    EXPECT_EQ(r[1]["look"], 3);
    // The price belongs to buying; selecting a look reports the look alone.
    EXPECT_FALSE(r[1].contains("price"));
}
