// Whole numbers in the game's data sheets: a value a field cannot hold (a
// cell of 1e10, a count past an int) makes the sheet malformed, named in the
// log, instead of being cast out of range.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/level/ColorSettings.h"
#include "game/level/LevelConfigManager.h"
#include "game/progress/RewardsConfig.h"
#include "game/widgets/buttons/ButtonsData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {
using engine::Log;
using engine::LogLevel;
using engine::Resources;

// The error lines captured so far, one per line, to search and to show on a failure.
std::string Errors() {
    // Covers what was logged since the last ClearCaptured, so the caller decides which loads the
    // text speaks of.
    std::string text;
    for (const engine::LogLine& line : Log::Captured())
        if (line.level == LogLevel::Error)
            text += line.text + "\n";
    return text;
}

class SheetNumbersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Loads now read the sheets this test writes into its temporary folder.
        Resources::SetRoot(_folder.String());
    }
    testing_support::TempFolder _folder{"assets"};
};

TEST_F(SheetNumbersTest, AWholeNumberOutOfRangeMakesTheSheetMalformedByName) {
    // These strings must outlive the table of cases, whose sheet member is a reference to them.
    const std::string levels(game::LevelConfigManager::ResourcePath);
    const std::string rewards(game::RewardsConfig::ResourcePath);
    const std::string buttons(game::ButtonsData::ResourcePath);
    const std::string colours(game::ColorSettings::ResourcePath);
    // Each lambda fixes the type to load and reduces the result to a bool, so sheets of four types
    // fit in one table.
    const auto loadLevels = [&] { return Resources::Load<game::LevelConfigManager>(levels) != nullptr; };
    const auto loadRewards = [&] { return Resources::Load<game::RewardsConfig>(rewards) != nullptr; };
    const auto loadButtons = [&] { return Resources::Load<game::ButtonsData>(buttons) != nullptr; };
    const auto loadColours = [&] { return Resources::Load<game::ColorSettings>(colours) != nullptr; };
    // A 32-bit int runs from -2147483648 to 2147483647, so 3e9 lies above it and -3000000000
    // below. 4294967296 is 2 to the power 32: its low 32 bits are zero, so a wrapping cast would
    // turn it into an ordinary looking 0.
    const struct {
        const std::string& sheet;
        std::string text;
        std::function<bool()> load;
    } cases[] = {
        {levels, R"({"LevelsConfigs": [{"SchemeDots": [{"Dot": [1, 1e10]}]}]})", loadLevels},
        {levels, R"({"LevelsConfigs": [{"SchemeDots": [{"Dot": [-3000000000, 0]}]}]})", loadLevels},
        {levels, R"({"LevelsConfigs": [{"SchemeDots": [{"Dot": [0, 0], "Type": 1000000000000}]}]})",
         loadLevels},
        {rewards, R"({"_boxRewardses": [{"Key": "Coke", "CountLevelsToOpen": 1e10}]})", loadRewards},
        {rewards, R"({"_chestRoomRewardConfigs": [{"MaxCrystal": -1e300}]})", loadRewards},
        {rewards, R"({"_allRewards": [{"Key": 4294967296}]})", loadRewards},
        {buttons, R"({"_buttonStatesDatas": [{"ButtonStates": 9999999999}]})", loadButtons},
        {colours, R"({"_predefineColorDatas": [{"LevelNumber": 3e9}]})", loadColours},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        _folder.Write(c.sheet + ".json", c.text);
        // Several cases reuse one path, so earlier loads are cleared for the new text to be read.
        // The old errors go too, or they could satisfy the checks below.
        Resources::Clear();
        Log::ClearCaptured();
        EXPECT_FALSE(c.load());
        const std::string errors = Errors();
        // One check wants the file named, the other the reason; both search for fragments, so the
        // rest of the wording is free.
        EXPECT_NE(errors.find(c.sheet + ".json does not fit its type"), std::string::npos) << errors;
        EXPECT_NE(errors.find("whole number"), std::string::npos) << errors;
    }
}

} // namespace
