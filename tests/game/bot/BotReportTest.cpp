#include "game/bot/BotReport.h"

#include <gtest/gtest.h>

namespace {
using game::AttemptRecord;
using game::AttemptResult;
using game::BotReport;

TEST(BotReport, AttemptLinesReadAsThePlayerWouldSayThem) {
    struct Case {
        AttemptRecord record;
        const char* line;
    };
    const Case cases[] = {
        {{3, 1, AttemptResult::Won, 14.2, 9, 11}, "level 3 attempt 1: won in 14.2 s, crushed 9/11"},
        {{12, 2, AttemptResult::Died, 3.04, 0, 20}, "level 12 attempt 2: died in 3.0 s, crushed 0/20"},
        {{1, 6, AttemptResult::GaveUp, 299.96, 5, 7}, "level 1 attempt 6: gave up in 300.0 s, crushed 5/7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BotReport::Line(c.record), c.line);
}

TEST(BotReport, CountsWinsDeathsAndBoxes) {
    BotReport report("");
    report.Attempt({1, 1, AttemptResult::Won, 6, 5, 5});
    report.Attempt({2, 1, AttemptResult::Died, 3, 1, 5});
    report.Attempt({2, 2, AttemptResult::Won, 7, 5, 5});
    report.BoxClaimed(2);
    EXPECT_EQ(report.levelsWon(), 2);
    EXPECT_EQ(report.deaths(), 1);
    EXPECT_EQ(report.attempts(), 3);
    EXPECT_EQ(report.boxesClaimed(), 1);
}

} // namespace
