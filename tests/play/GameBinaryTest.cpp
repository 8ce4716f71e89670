// The game binary started as a player or a script starts it: a headless run
// that saves its last frame, and a start without any display.
#include "tests/play/RunGame.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {
using play_tests::RunGame;
using testing_support::TempFolder;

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

TEST(GameBinary, WithoutADisplaySaysHowToRunHeadless) {
    TempFolder dir;
    // The X11 driver with no X server named: no window can be opened.
    const auto run = RunGame("--data-dir '" + (dir.Path() / "data").string() + "'",
                             "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST(GameBinary, BadArgumentsExitWithTwoAndSayWhatIsWrong) {
    const auto run = RunGame("--autoplay -3");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--autoplay"), std::string::npos) << run.output;
}

} // namespace
