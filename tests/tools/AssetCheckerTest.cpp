// The asset check on a small broken asset folder: each fault the game would
// meet at run time is reported against the file it comes from.
#include "tools/assetcheck/AssetChecker.h"

#include "game/boot/GameBoot.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Each test writes a small asset folder, runs the checker over it and searches the problems
// returned. gtest builds a new fixture per test, so no files carry over.
class AssetCheckerTest : public testing_support::EngineTest {
protected:
    // The override replaces the base version, so the engine reset has to be called by hand, before
    // the component types are registered.
    void SetUp() override {
        EngineTest::SetUp();
        game::GameBoot::RegisterComponents();
    }
    void Write(const std::string& path, const std::string& text) { folder.Write(path, text); }
    // Adds the extension, so paths read the way the assets name each other; the text overload
    // writes to the path as given.
    void Write(const std::string& path, const json& content) { Write(path + ".json", content.dump(1)); }
    static json Chunk(const std::string& type, const std::string& kind, int id) {
        return {{"components", {{{"type", type}, {"ChunkType", kind}, {"_Id", id}}}}};
    }
    // True when a problem of `where` contains `text`.
    bool Reported(const std::vector<assetcheck::Problem>& problems, const std::string& where,
                  const std::string& text) const {
        // The place must match exactly but the message only in part, so the wording around the
        // text may change.
        for (const auto& p : problems)
            if (p.where == where && p.what.find(text) != std::string::npos)
                return true;
        return false;
    }

    testing_support::TempFolder folder;
};

// Each path serves twice: to write the sheet, and as the place its problems are expected under.
const std::string MANAGER = "DataSheets/Configs/LevelConfigManager";
const std::string REWARDS = "DataSheets/Configs/RewardsConfig";
const std::string POOL = "DataSheets/PoolObjectsStorage";

} // namespace

TEST_F(AssetCheckerTest, ReportsTheFaultsALevelBuildWouldMeet) {
    Write("templates/chunks/Start", Chunk("StartChunk", "Start", 1));
    // Both Coke chunks carry id 5, and only CokeA goes into the pool below, so this pair yields
    // the id clash and the pool fault.
    Write("templates/chunks/CokeA", Chunk("SimpleChunk", "Coke", 5));
    Write("templates/chunks/CokeB", Chunk("SimpleChunk", "Coke", 5));
    Write("templates/chunks/Odd", {{"components", {{{"type", "NoSuchComponent"}}}}});
    // The level asks for a TrafficLights obstacle, while the chunks written are only of kinds
    // Start and Coke.
    Write("templates/level/Level", {{"components",
                                     {{{"type", "LevelGenerator"},
                                       {"_default", {{{"LevelConfig", {"Base", "Obsticle"}}}}},
                                       {"_obsticles", {"TrafficLights"}}}}}});
    Write(MANAGER, {{"ChunkConfigs",
                     {"templates/chunks/Start", "templates/chunks/CokeA", "templates/chunks/CokeB",
                      "templates/chunks/Gone"}}});
    Write(POOL, {{"NormObjectsInPool",
                  {"templates/chunks/Start", "templates/chunks/CokeA", "templates/chunks/Gone"}}});
    // The first Coke names a missing picture and no material. The second repeats the key, and its
    // Material differs from the first of its Materials, which is itself missing. Apple is boxed
    // but absent from _allRewards.
    Write(REWARDS, {{"_allRewards",
                     {{{"Key", "Coke"}, {"IsUnlock", true}, {"Visualize", "sprites/none"}},
                      {{"Key", "Coke"}, {"Material", "materials/Can"}, {"Materials", {"materials/Gone"}}}}},
                    {"_boxRewardses", {{{"Key", "Apple"}, {"CountLevelsToOpen", 30}}}}});
    // The explicit std::string picks the text overload; a bare literal converts to json just as
    // well, and the call would be ambiguous.
    Write("templates/broken.json", std::string("{ \"name\": "));

    assetcheck::AssetChecker checker(folder.String());
    const auto& problems = checker.Run();
    EXPECT_TRUE(Reported(problems, "templates/broken.json", "Malformed JSON"));
    EXPECT_TRUE(Reported(problems, "templates/chunks/Odd", "unknown component type \"NoSuchComponent\""));
    EXPECT_TRUE(Reported(problems, MANAGER, "\"templates/chunks/Gone\" is missing"));
    EXPECT_TRUE(Reported(problems, MANAGER, "template id 5 is used by"));
    EXPECT_TRUE(Reported(problems, MANAGER, "no chunk template of kind Finish"));
    EXPECT_TRUE(Reported(problems, MANAGER, "no chunk template of kind TrafficLights"));
    EXPECT_TRUE(Reported(problems, POOL, "\"templates/chunks/Gone\" does not exist"));
    EXPECT_TRUE(Reported(problems, POOL, "\"templates/chunks/CokeB\" is not in the pool"));
    EXPECT_TRUE(Reported(problems, REWARDS, "reward Coke is listed twice"));
    EXPECT_TRUE(Reported(problems, REWARDS, "picture \"sprites/none\" does not exist"));
    EXPECT_TRUE(Reported(problems, REWARDS, "box reward Apple is not in the catalogue"));
    EXPECT_TRUE(Reported(problems, REWARDS, "reward Coke: no material is named"));
    EXPECT_TRUE(Reported(problems, REWARDS, "material \"materials/Gone\" does not exist"));
    EXPECT_TRUE(
        Reported(problems, REWARDS, "\"Material\" \"materials/Can\" is not the first of \"Materials\""));
}
