/*
 * Checks the text line written for one attempt and the totals a report builds up over a run. The
 * line depends on its record alone, while the totals grow with each Attempt(), BoxClaimed() and
 * BonusClaimed() call on the same report.
 */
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
    // Times round to one decimal, so 3.04 reads 3.0 and 299.96 reads 300.0. Fields left off the
    // end of a record count as zero or false, giving "crystals 0" and no revive note.
    const Case cases[] = {
        {{3, 1, AttemptResult::Won, 14.2, 9, 11, 6},
         "level 3 attempt 1: won in 14.2 s, crushed 9/11, crystals 6"},
        {{12, 2, AttemptResult::Died, 3.04, 0, 20},
         "level 12 attempt 2: died in 3.0 s, crushed 0/20, crystals 0"},
        {{1, 6, AttemptResult::GaveUp, 299.96, 5, 7, 3},
         "level 1 attempt 6: gave up in 300.0 s, crushed 5/7, crystals 3"},
        {{7, 1, AttemptResult::Won, 20.9, 31, 32, 12, true},
         "level 7 attempt 1: won in 20.9 s, crushed 31/32, crystals 12, revived"},
        {{13, 1, AttemptResult::Died, 7.8, 19, 27, 6, false, true},
         "level 13 attempt 1: died in 7.8 s, crushed 19/27, crystals 6, revive declined"},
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
    report.Attempt({3, 1, AttemptResult::Died, 4, 2, 5, 1, false, true});
    report.Attempt({3, 2, AttemptResult::Won, 9, 5, 5, 3, true});
    // A bonus level stays out of the other totals: the five attempts split into three wins and two
    // deaths with or without it. The 2 passed to BoxClaimed() likewise adds one box, not two.
    report.BonusClaimed(5, 250, true);
    EXPECT_EQ(report.levelsWon(), 3);
    EXPECT_EQ(report.deaths(), 2);
    EXPECT_EQ(report.attempts(), 5);
    EXPECT_EQ(report.boxesClaimed(), 1);
    EXPECT_EQ(report.revivesUsed(), 1);
    EXPECT_EQ(report.revivesDeclined(), 1);
    EXPECT_EQ(report.bonusLevels(), 1);
}

} // namespace
