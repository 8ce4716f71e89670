// The game binary started as a player or a script starts it: a headless run
// that saves its last frame, and a start without any display.
#include "tests/play/RunGame.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
using play_tests::RunGame;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// A copy of the game's asset folder made of links to its files, with one
// file left out (an empty `text`) or replaced by `text`.
fs::path AssetsWith(const TempFolder& dir, const std::string& relative, const std::string& text) {
    const fs::path source = std::getenv("ROLLCRUSH_ASSETS");
    const fs::path copy = dir.Path() / "assets";
    for (const auto& entry :
         fs::recursive_directory_iterator(source, fs::directory_options::follow_directory_symlink)) {
        if (entry.is_directory())
            continue;
        const fs::path inside = entry.path().lexically_relative(source);
        fs::create_directories((copy / inside).parent_path());
        if (inside != relative)
            fs::create_symlink(fs::canonical(entry.path()), copy / inside);
    }
    if (!text.empty())
        dir.Write(fs::path("assets") / relative, text);
    return copy;
}

// The text of one of the game's own asset files, changed by `change`.
std::string Changed(const std::string& relative, const std::function<void(nlohmann::json&)>& change) {
    std::ifstream file(fs::path(std::getenv("ROLLCRUSH_ASSETS")) / relative);
    nlohmann::json json = nlohmann::json::parse(file);
    change(json);
    return json.dump();
}

// The level generator of the game's level template, changed by `change`.
std::string GeneratorWith(const std::function<void(nlohmann::json&)>& change) {
    return Changed("templates/level/Level.json", [&](nlohmann::json& level) {
        for (nlohmann::json& component : level["components"])
            if (component["type"] == "LevelGenerator")
                change(component);
    });
}

TEST(GameBinary, HeadlessRunSavesTheLastFrameAsAPng) {
    TempFolder dir;
    const std::filesystem::path shot = dir.Path() / "shot.png";
    const auto run = RunGame("--headless --frames 30 --seed 1 --ads none --data-dir '" +
                                 (dir.Path() / "data").string() + "' --screenshot '" + shot.string() + "'",
                             std::string("LSAN_OPTIONS=suppressions=") + SDL_LEAK_SUPPRESSIONS);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(shot)) << run.output;
    std::ifstream png(shot, std::ios::binary);
    char signature[8] = {};
    png.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

// Data without which no level can be built stops the game at start, naming
// the file; optional data keeps its silent fallback and names itself in the
// lookups that miss.
TEST(GameBinary, MissingOrBrokenCoreDataIsNamedAndExitsWithTwo) {
    const struct {
        const char* file;
        std::string text; // empty: the file is left out
        const char* mentioned;
    } cases[] = {
        {"DataSheets/Configs/LevelConfigManager.json", "", "LevelConfigManager.json is missing"},
        {"DataSheets/Configs/LevelConfigManager.json", R"({"ChunkConfigs": [1e999]})",
         "LevelConfigManager.json"},
        {"DataSheets/Configs/RewardsConfig.json", "", "RewardsConfig.json is missing"},
        {"DataSheets/PoolObjectsStorage.json", "", "PoolObjectsStorage.json is missing"},
        {"DataSheets/PoolObjectsStorage.json", R"({"ObjectsInPool": [], "NormObjectsInPool": []})",
         "no readable template of the wheel"},
        {"templates/chunks/parts/FinishLine.json", "", "FinishLine.json is missing"},
        {"templates/wheel/Wheel.json", "{", "no readable template of the wheel"},
        {"scenes/Game.json", "", "Game.json is missing"},
        // Sheets that load but hold nothing a level can be made of.
        {"DataSheets/Configs/RewardsConfig.json", "{}", "lists no reward"},
        {"DataSheets/Configs/RewardsConfig.json", "[]", "lists no reward"},
        {"DataSheets/Configs/RewardsConfig.json", "[[[]], [[]]]", "lists no reward"},
        {"DataSheets/Configs/RewardsConfig.json",
         Changed("DataSheets/Configs/RewardsConfig.json",
                 [](nlohmann::json& rewards) {
                     for (nlohmann::json& reward : rewards["_allRewards"])
                         reward["IsUnlock"] = false;
                 }),
         "unlocks no kind from the start"},
        // Kinds and chunks the generator can lay that nothing can build.
        {"templates/level/Level.json",
         GeneratorWith([](nlohmann::json& generator) { generator["_obsticles"].push_back("Tutor"); }),
         "has no readable chunk template of kind Tutor"},
        {"templates/level/Level.json",
         GeneratorWith([](nlohmann::json& generator) { generator["_bonusChunks"].push_back(977); }),
         "bonus chunk 977"},
        {"templates/level/Level.json",
         GeneratorWith([](nlohmann::json& generator) { generator["_default"] = nlohmann::json::array(); }),
         "no default recipes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        TempFolder dir;
        const fs::path assets = AssetsWith(dir, c.file, c.text);
        const auto run = RunGame("--headless --frames 5 --data-dir '" + (dir.Path() / "data").string() + "'",
                                 "ROLLCRUSH_ASSETS='" + assets.string() + "'");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.mentioned), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("cannot build a level"), std::string::npos) << run.output;
        // Nothing started: no save was made.
        EXPECT_FALSE(fs::exists(dir.Path() / "data" / "player.db"));
    }
}

TEST(GameBinary, SaysWhichAssetFolderItReadsAndNeedsOne) {
    TempFolder dir;
    const fs::path assets = AssetsWith(dir, "DataSheets/ButtonsData.json", "");
    const auto run =
        RunGame("--headless --frames 600 --seed 1 --data-dir '" + (dir.Path() / "data").string() + "'",
                "ROLLCRUSH_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("level 1 is ready"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Assets: " + assets.string() + " (ROLLCRUSH_ASSETS)"), std::string::npos)
        << run.output;
    // Optional data plays on without it, and the lookups that miss name the file.
    EXPECT_NE(run.output.find("Ключа нету в кеше Grey (DataSheets/ButtonsData.json is missing)"),
              std::string::npos)
        << run.output;

    const auto none =
        RunGame("--headless --frames 5", "ROLLCRUSH_ASSETS='" + (dir.Path() / "nowhere").string() + "'");
    EXPECT_EQ(none.exitCode, 2) << none.output;
    EXPECT_NE(none.output.find("no asset folder at " + (dir.Path() / "nowhere").string()), std::string::npos)
        << none.output;
}

// No display at all: SDL would fall back to a driver that shows nothing, and
// a driver forced on purpose that finds no display cannot open a window.
TEST(GameBinary, WithoutADisplaySaysHowToRunHeadless) {
    for (const char* environment : {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                    "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"}) {
        SCOPED_TRACE(environment);
        // SDL's offscreen driver, started and given up, keeps its one small allocation.
        TempFolder dir;
        const auto run =
            RunGame("--data-dir '" + (dir.Path() / "data").string() + "' --frames 5",
                    std::string(environment) + " LSAN_OPTIONS=suppressions=" + SDL_LEAK_SUPPRESSIONS);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    }
}

TEST(GameBinary, ArgumentsThatAreWrongOrCannotWorkExitWithTwoAndSayWhy) {
    TempFolder dir;
    const std::string file = dir.Write("a-file", "x").string();
    const struct {
        std::string arguments;
        const char* mentioned;
    } cases[] = {
        {"--autoplay -3", "--autoplay"},
        {"--headless --data-dir '" + file + "'", "is a file"},
        {"--headless --data-dir ''", "is empty"},
        {"--headless --data-dir '" + (dir.Path() / "no" / "data").string() + "'", "does not exist"},
        {"--headless --report /proc/rollcrush.jsonl --autoplay 1", "--report"},
        {"--headless --screenshot '" + (dir.Path() / "no" / "s.png").string() + "'", "--screenshot"},
        {"--window 16384x16384", "--window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto run = RunGame(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.mentioned), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "no"));
}

} // namespace
