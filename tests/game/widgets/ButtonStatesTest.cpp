/*
 * Checks how the button table becomes a lookup from colour to sprite, and how bad or absent data
 * is reported. Each table test prepares its assets first, then calls ButtonStates::Init, then
 * looks colours up with GetValue. Failures don't throw: they leave an error in the log and an
 * empty record, so the tests read both. The last test is separate and covers the placement names
 * of the ad buttons.
 */
#include "game/widgets/buttons/ButtonStates.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/widgets/buttons/ADSReadyCheker.h"
#include "tests/game/widgets/WidgetTestAssets.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Log;
using engine::LogLevel;
using nlohmann::json;

namespace {

class ButtonStatesTest : public testing_support::EngineTest {
protected:
    // Holds the test's own asset folder. Tables have to be written, or the empty folder put in
    // use, before Init reads them.
    widget_test::TestAssets assets;
};

} // namespace

TEST_F(ButtonStatesTest, FirstRecordOfAColourWinsAndTheDuplicateIsReported) {
    // Green appears twice with different sprites, circle first and star last, so the sprite found
    // later shows which record was kept.
    assets.Write("DataSheets/ButtonsData", {{"_buttonStatesDatas",
                                             {{{"ButtonStates", "Green"}, {"Sprite", "shape:circle"}},
                                              {{"ButtonStates", "Grey"}, {"Sprite", "shape:square"}},
                                              {{"ButtonStates", "Green"}, {"Sprite", "shape:star"}}}}});
    int updates = 0;
    // The connection is declared after the counter it writes to, so it is destroyed first and
    // cannot outlive it.
    auto connection = engine::Connect(ButtonStates::DataUpdated, [&] { ++updates; });
    ButtonStates::Init();
    EXPECT_TRUE(ButtonStates::IsInit);
    EXPECT_EQ(updates, 1);
    // The message keeps its text and ends with the table's file.
    const std::string file = assets.Folder() + "/DataSheets/ButtonsData.json";
    EXPECT_EQ(Log::Count(LogLevel::Error, "Ключ уже есть в дате Green (in " + file + ")"), 1);
    // An assertion and not an expectation, because the next line dereferences the sprite.
    ASSERT_TRUE(ButtonStates::GetValue(BackButtonState::Green).Sprite);
    EXPECT_EQ(ButtonStates::GetValue(BackButtonState::Green).Sprite->name(), "shape:circle");
    EXPECT_EQ(ButtonStates::GetValue(BackButtonState::Grey).Sprite->name(), "shape:square");
    // Together with the count above, this shows that the duplicate is the sole error: the two good
    // records load without complaint.
    EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(ButtonStatesTest, AColourWithoutARecordIsReportedAndGivesAnEmptyRecord) {
    assets.Write("DataSheets/ButtonsData",
                 {{"_buttonStatesDatas", {{{"ButtonStates", "Green"}, {"Sprite", "shape:circle"}}}}});
    ButtonStates::Init();
    const ButtonStatesData orange = ButtonStates::GetValue(BackButtonState::Orange);
    // The empty record carries Grey as its colour, the same value a real Grey record has. A caller
    // can therefore recognise a failed lookup by the empty sprite, not by the colour.
    EXPECT_EQ(orange.ButtonStates, BackButtonState::Grey);
    EXPECT_FALSE(orange.Sprite);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Ключа нету в кеше Orange (in " + assets.Folder() +
                                                   "/DataSheets/ButtonsData.json)"));
}

TEST_F(ButtonStatesTest, AMissingTableIsEmptySoEveryLookupReportsItsKey) {
    // Puts the folder in use without writing a table, so Init meets a missing file and must still
    // succeed with an empty list.
    assets.Use();
    ButtonStates::Init();
    EXPECT_TRUE(ButtonsData::ButtonStatesDatas().empty());
    for (BackButtonState state : {BackButtonState::Grey, BackButtonState::Yellow})
        EXPECT_FALSE(ButtonStates::GetValue(state).Sprite);
    // A missing table is named in every lookup that fails for it.
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "Ключа нету в кеше Grey (DataSheets/ButtonsData.json is missing)"));
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "Ключа нету в кеше Yellow (DataSheets/ButtonsData.json is missing)"));
}

// An unreadable colour must drop its record and not fall back to Grey. The Grey lookup below would
// find the circle if it did, and the table would hold two records where one is expected. The good
// record after the bad one still loads.
TEST_F(ButtonStatesTest, ARecordWithAnUnknownColourIsLeftOutWithAClearError) {
    assets.Write("DataSheets/ButtonsData", {{"_buttonStatesDatas",
                                             {{{"ButtonStates", "Purple"}, {"Sprite", "shape:circle"}},
                                              {{"ButtonStates", "Yellow"}, {"Sprite", "shape:star"}}}}});
    ButtonStates::Init();
    ASSERT_EQ(ButtonsData::ButtonStatesDatas().size(), 1u);
    EXPECT_EQ(ButtonStates::GetValue(BackButtonState::Yellow).Sprite->name(), "shape:star");
    EXPECT_FALSE(ButtonStates::GetValue(BackButtonState::Grey).Sprite);
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "DataSheets/ButtonsData: unknown button colour \"Purple\", record left out"));
}

TEST_F(ButtonStatesTest, EveryAdButtonKindNamesItsPlacement) {
    const std::pair<ADSReadyCheker, const char*> places[] = {
        {ADSReadyCheker::Skip, "ad_rewarded_skip"},
        {ADSReadyCheker::PickupBonusCrystals, "ad_rewarded_claim_bonus_crystals"},
        {ADSReadyCheker::GetNewBoots, "ad_rewarded_unlock_new_item"},
        {ADSReadyCheker::ChestRoom, "ad_rewarded_chestRoom"},
        {ADSReadyCheker::Revive, "ad_rewarded_revive"},
    };
    for (const auto& [kind, place] : places)
        EXPECT_EQ(PlacementName(kind), place);
    // The valid kinds end at 4, so 5 and -1 lie just outside on either side. Both must give a
    // result that tests false, not a neighbouring placement.
    EXPECT_FALSE(PlacementName(static_cast<ADSReadyCheker>(5)));
    EXPECT_FALSE(PlacementName(static_cast<ADSReadyCheker>(-1)));
}
