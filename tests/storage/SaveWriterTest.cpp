#include "engine/storage/SaveWriter.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using engine::SaveWriter;

namespace {
SaveWriter::Commit Set(const std::string& key, int value) {
    SaveWriter::Commit commit;
    commit.changes.insert_or_assign(SaveWriter::Key(key), value);
    return commit;
}

// A stand-in for the file: the state after each commit written, and a switch
// that makes the writes fail, as a full disk does.
struct FakeFile {
    std::mutex mutex;
    std::atomic<bool> failing = false;
    std::map<std::string, int> state;
    std::vector<std::map<std::string, int>> states;

    SaveWriter::Write Writer() {
        return [this](const SaveWriter::Commit& commit, std::string& error) {
            std::lock_guard lock(mutex);
            if (failing) {
                error = "disk full";
                return false;
            }
            if (commit.wipe)
                state.clear();
            for (const auto& [key, value] : commit.changes)
                if (value)
                    state[std::string(key)] = *value;
                else
                    state.erase(std::string(key));
            states.push_back(state);
            return true;
        };
    }
};
} // namespace

// Commits reach the file in the order they were made; a later value of a key
// wins, whether the commits were written one by one or together.
TEST(SaveWriterTest, CommitsAreWrittenInOrder) {
    FakeFile file;
    SaveWriter writer;
    writer.Start(file.Writer());
    for (int level = 1; level <= 50; ++level) {
        SaveWriter::Commit commit = Set("levelIndex", level);
        commit.changes["Crystal"] = level * 10;
        writer.Push(std::move(commit));
    }
    EXPECT_TRUE(writer.Flush());
    EXPECT_TRUE(writer.Stop().Empty());
    ASSERT_FALSE(file.states.empty());
    EXPECT_EQ(file.state, (std::map<std::string, int>{{"Crystal", 500}, {"levelIndex", 50}}));
    // Every state the file went through is one the game was in: the level
    // and the crystals of the same step, never going back.
    int last = 0;
    for (const auto& state : file.states) {
        EXPECT_EQ(state.at("Crystal"), state.at("levelIndex") * 10);
        EXPECT_GT(state.at("levelIndex"), last);
        last = state.at("levelIndex");
    }
}

// A commit that fails is written with the next one, never left behind by it,
// and what is still unwritten at the end is handed back.
TEST(SaveWriterTest, AFailedCommitGoesWithTheNext) {
    FakeFile file;
    SaveWriter writer;
    writer.Start(file.Writer());
    file.failing = true;
    writer.Push(Set("Crystal", 30));
    EXPECT_FALSE(writer.Flush());
    EXPECT_EQ(writer.TakeFailures(), std::vector<std::string>{"disk full"});
    file.failing = false;
    SaveWriter::Commit removal;
    removal.changes["Toothpaste"] = std::nullopt;
    writer.Push(std::move(removal));
    writer.Push(Set("levelIndex", 2));
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(file.state, (std::map<std::string, int>{{"Crystal", 30}, {"levelIndex", 2}}));
    EXPECT_EQ(file.states.front().count("Crystal"), 1u);

    file.failing = true;
    writer.Push(Set("levelIndex", 3));
    SaveWriter::Commit wipe;
    wipe.wipe = true;
    wipe.changes["after"] = 1;
    writer.Push(std::move(wipe));
    const SaveWriter::Commit left = writer.Stop();
    EXPECT_TRUE(left.wipe);
    EXPECT_EQ(left.Size(), 2u);
    EXPECT_EQ(file.state.at("levelIndex"), 2);
}
