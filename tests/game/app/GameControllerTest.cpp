// The level cycle: the events and reports of start, loss, finish, restart and
// next level, in their order, with a real page manager and level generator.
#include "game/app/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerStorage.h"
#include "game/app/StartupSequence.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/LevelGenerator.h"
#include "game/progress/PlayerData.h"
#include "game/screens/FinishPage.h"
#include "game/screens/GamePage.h"
#include "game/screens/LoosePage.h"
#include "game/screens/PageManager.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using game::GameController;
using game::PlayerData;

namespace {
// Plays the level cycle through GameController's static calls in a small scene built by hand.
// Results are checked in three places: the events gathered in _events, the reports read back from
// the data folder, and the level numbers and keys in PlayerData and PlayerStorage. Tests that
// record events first call ReachFirstLevel and then Record, so the events of the first build stay
// out of the lists. Pages open with a delay, so time is stepped before asking which one is open.
class GameControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The folders are redirected before the game's objects are made, so that no asset is read
        // from the real ones and no report written there.
        _folders = std::make_unique<app_tests::IsolatedFolders>();
        PlayerData::Init();

        GameObject* pages = GameObject::Create("Pages");
        _manager = pages->AddComponent<game::PageManager>();
        // The pages are stored in the order of these names, and the indices 0 to 2 below rely on
        // it.
        for (const char* name : {"GamePage", "LoosePage", "FinishPage"})
            _manager->_pagesStorage.push_back(GameObject::Create(name, &pages->transform()));
        _manager->_pagesStorage[0]->AddComponent<game::GamePage>();
        _manager->_pagesStorage[1]->AddComponent<game::LoosePage>();
        _manager->_pagesStorage[2]->AddComponent<game::FinishPage>();

        // A generator that lays the debug level: nothing but the start and the finish.
        GameObject* game = GameObject::Create("Game");
        _generator = game->AddComponent<game::LevelGenerator>();
        _generator->_isDebug = true;
        _controller = game->AddComponent<GameController>();
        // Linked by hand before the first frame, because the controller's Start runs only then and
        // the first build needs the generator.
        _controller->_LevelGenerator = _generator;
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Released after the engine's own teardown, so that anything still written there lands in
        // the temporary folder.
        _folders.reset();
    }

    // Plays frames until the first level has been built.
    void ReachFirstLevel() {
        // A tenth of a second is well beyond the hundredth the controller waits before the first
        // build.
        StepSeconds(0.1);
        ASSERT_TRUE(_generator->isBuild);
    }

    // Records the controller's events by name.
    void Record() {
        _connections.push_back(engine::Connect(GameController::OnGenerateLevel,
                                               [this] { _events.push_back("OnGenerateLevel"); }));
        _connections.push_back(
            engine::Connect(GameController::GameStarted, [this] { _events.push_back("GameStarted"); }));
        _connections.push_back(
            engine::Connect(GameController::GameStopped, [this] { _events.push_back("GameStopped"); }));
        _connections.push_back(
            engine::Connect(GameController::OnGameFinished, [this] { _events.push_back("OnGameFinished"); }));
        _connections.push_back(
            engine::Connect(GameController::HideParticles, [this] { _events.push_back("HideParticles"); }));
        _connections.push_back(engine::Connect(GameController::OnProgressChanged, [this](float p) {
            // std::to_string prints six decimals, so 0.99 is recorded as "0.990000"; the expected
            // lists spell it that way.
            _events.push_back("OnProgressChanged " + std::to_string(p));
        }));
    }

    template <typename Page> bool IsOpen() const {
        // With no page open the cast gives null, so the answer is simply false.
        return dynamic_cast<Page*>(_manager->OpenedPage()) != nullptr;
    }

    std::vector<std::string> ReportNames() const {
        std::vector<std::string> names;
        for (const auto& r : _folders->Reports())
            names.push_back(r["event"]);
        return names;
    }

    std::unique_ptr<app_tests::IsolatedFolders> _folders;
    game::PageManager* _manager = nullptr;
    game::LevelGenerator* _generator = nullptr;
    GameController* _controller = nullptr;
    std::vector<std::string> _events;
    // Declared last and so destroyed first: the listeners write to _events, which must outlive
    // them.
    std::vector<engine::ScopedConnection> _connections;
};
} // namespace

TEST_F(GameControllerTest, BuildsTheFirstLevelAHundredthOfASecondAfterItStarts) {
    // A negative time means "not built yet".
    float builtAt = -1;
    const auto onGenerateLevel =
        engine::Connect(GameController::OnGenerateLevel, [&] { builtAt = Time::time(); });
    EXPECT_EQ(GameController::Instance(), _controller);
    StepFrames(1, 0.004); // Start runs in this frame
    const float startedAt = Time::time();
    EXPECT_LT(builtAt, 0);
    StepFrames(1, 0.004);
    EXPECT_LT(builtAt, 0);
    StepFrames(3, 0.004);
    ASSERT_GE(builtAt, 0);
    // Frames of 4 ms put the build on the third frame after Start: 4 and 8 ms are too early, and
    // 12 ms is the first past 10. That lies between the two bounds, and the small tolerance
    // absorbs float rounding in the summed time.
    EXPECT_GE(builtAt - startedAt, 0.01f - 1e-5f);
    EXPECT_LT(builtAt - startedAt, 0.014f);
    EXPECT_TRUE(IsOpen<game::GamePage>());
    EXPECT_FALSE(GameController::IsGameStarted());
}

TEST_F(GameControllerTest, RestartReplaysInPlaceWithoutBuildingOrReporting) {
    ReachFirstLevel();
    GameController::StartGameplay();
    GameController::Loose();
    StepFrames(1);
    // Taken after the start and the loss have been reported, so any further report must come from
    // the restart.
    const auto reportsBefore = ReportNames();
    Record();

    GameController::RestartLevel();

    // A single stop and no OnGenerateLevel: the level is reset, not built again.
    EXPECT_EQ(_events, std::vector<std::string>{"GameStopped"});
    EXPECT_EQ(ReportNames(), reportsBefore);
    StepSeconds(0.5);
    EXPECT_TRUE(IsOpen<game::GamePage>());
    GameController::StartGameplay();
    // The new attempt is reported when play starts, not when the level is restarted.
    EXPECT_EQ(ReportNames().back(), "level_started");
}

// The win is stored the moment the level is won, in one commit: the report,
// both level numbers; moving on only builds the next level.
TEST_F(GameControllerTest, TheWinReportsAndAdvancesInOneCommitAndMovingOnOnlyBuilds) {
    const std::string db = (_folders->data.Path() / "player.db").string();
    ASSERT_TRUE(PlayerStorage::Open(db));
    ReachFirstLevel();
    GameController::StartGameplay();
    Record();
    const auto currentLevelChanged = engine::Connect(PlayerData::CurrentLevelChanged, [&](int level) {
        _events.push_back("CurrentLevelChanged " + std::to_string(level));
        // Reads the report file from inside the event, which proves the completion was already
        // written when the level number changed.
        _events.push_back("reported " + ReportNames().back());
    });
    // Taken after play has started, so the difference of one belongs to the win alone. Both level
    // numbers must share that commit.
    const int commits = PlayerStorage::CommitCount();
    GameController::GameFinished();
    EXPECT_EQ(PlayerStorage::CommitCount(), commits + 1);
    EXPECT_EQ(_events, (std::vector<std::string>{"OnGameFinished", "GameStopped", "CurrentLevelChanged 2",
                                                 "reported level_completed"}));
    // The report names the level just won, 1, although the stored number is already 2.
    EXPECT_EQ(_folders->Reports().back()["level"], 1);
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 2);
    EXPECT_EQ(PlayerStorage::GetInt("AnalyticsLevelIndex"), 2);

    // A second finish of the same level (the debug slider dragged on) does nothing.
    _events.clear();
    GameController::GameFinished();
    EXPECT_TRUE(_events.empty());
    // Still 2 and not 3: a repeated finish does not advance the player again.
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);

    _generator->isBuild = false; // so that the next build shows
    GameController::NextLevelButtonCLick();
    // There is no GameStopped here, since the finish has already stopped play.
    EXPECT_EQ(_events, (std::vector<std::string>{"HideParticles", "OnGenerateLevel"}));
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);
    EXPECT_EQ(PlayerData::AnalyticsLevelIndex(), 2);
    EXPECT_TRUE(_generator->isBuild);
    EXPECT_FALSE(GameController::IsGameStarted());
    // The database file lies in the temporary folder, so it is closed before that folder goes.
    PlayerStorage::Close();
}

TEST_F(GameControllerTest, ProgressFinishesTheLevelOnlyWhenItReachesOne) {
    struct Case {
        float progress;
        std::vector<std::string> events;
    };
    // The finish is announced before the progress that caused it. The second case runs on a level
    // that is already finished and still passes its progress on.
    const std::vector<Case> cases = {
        {1.0f, {"OnGameFinished", "GameStopped", "OnProgressChanged 1.000000"}},
        {0.99f, {"OnProgressChanged 0.990000"}},
    };
    ReachFirstLevel();
    Record();
    for (const Case& c : cases) {
        _events.clear();
        GameController::SetProgress(c.progress);
        EXPECT_EQ(_events, c.events) << c.progress;
    }
    StepSeconds(0.5);
    EXPECT_TRUE(IsOpen<game::FinishPage>());
}

TEST_F(GameControllerTest, FinishingWhilePlayIsStoppedStillAnnouncesAndOpensTheFinish) {
    ReachFirstLevel();
    Record();
    // StartGameplay was never called, yet both events are sent, so listeners must cope with a stop
    // that follows no start.
    GameController::GameFinished();
    EXPECT_EQ(_events, (std::vector<std::string>{"OnGameFinished", "GameStopped"}));
    StepSeconds(0.5);
    EXPECT_TRUE(IsOpen<game::FinishPage>());
}

TEST_F(GameControllerTest, ALevelLostThreeTimesThenWonIsReportedAttemptByAttempt) {
    ReachFirstLevel();
    for (int attempt = 0; attempt < 3; ++attempt) {
        GameController::StartGameplay();
        GameController::Loose();
        StepFrames(1);
        GameController::RestartLevel();
        StepFrames(1);
    }
    GameController::StartGameplay();
    GameController::GameFinished();
    GameController::NextLevelButtonCLick();

    // Three lost attempts give two reports each and the win gives two more, eight in all. Moving
    // on to the next level adds none, as play has not started there.
    EXPECT_EQ(ReportNames(), (std::vector<std::string>{"level_started", "level_failed", "level_started",
                                                       "level_failed", "level_started", "level_failed",
                                                       "level_started", "level_completed"}));
    for (const auto& r : _folders->Reports()) {
        EXPECT_EQ(r["level"], 1);
        // Not every report has a score. Where there is one it is 0, because losing does not by
        // itself raise either counter.
        if (r.contains("score")) {
            EXPECT_EQ(r["score"], 0);
        }
    }
}

TEST_F(GameControllerTest, DecliningARevivesReportsTheSkipThenLoses) {
    ReachFirstLevel();
    GameController::StartGameplay();
    GameController::FinishedNoRevive();
    const auto reports = _folders->Reports();
    // Guards the index below: with fewer than two reports the unsigned subtraction would wrap
    // round to a huge number.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[reports.size() - 2]["event"], "revive_skip");
    EXPECT_EQ(reports[reports.size() - 2]["parameter"], 1);
    EXPECT_EQ(reports.back()["event"], "level_failed");
}

TEST_F(GameControllerTest, AliasesDoWhatTheyStandFor) {
    ReachFirstLevel();
    struct Case {
        const char* alias;
        std::function<void()> call;
        std::vector<std::string> events;
    };
    // The cases share one session and run in this order, each starting from the state the last one
    // left. GenerateNextLevel comes after a fresh build and finishes that level, so it sends the
    // finish events and not OnGenerateLevel.
    const std::vector<Case> cases = {
        {"RestartButtonCLick", [] { GameController::RestartButtonCLick(); }, {"GameStopped"}},
        {"ForceRestartLevel", [] { GameController::ForceRestartLevel(); }, {"GameStopped"}},
        {"ForceNextLevel", [] { GameController::ForceNextLevel(); }, {"HideParticles", "OnGenerateLevel"}},
        {"Restart", [this] { _controller->Restart(); }, {"GameStopped", "GameStopped"}},
        {"GenerateNextLevel",
         [this] { _controller->GenerateNextLevel(); },
         {"OnGameFinished", "GameStopped"}},
        {"Delay", [this] { _controller->Delay(); }, {"GameStopped"}},
    };
    Record();
    for (const Case& c : cases) {
        _events.clear();
        c.call();
        // The frame is stepped before comparing, so events sent in the frame after the call are
        // counted too.
        StepFrames(1);
        EXPECT_EQ(_events, c.events) << c.alias;
    }
}

TEST_F(GameControllerTest, TheLargestLevelNumberStaysTheLargest) {
    PlayerData::Init();
    ReachFirstLevel();
    // A win normally adds one to both numbers, as from 1 to 2. At the maximum both have to stay
    // where they are.
    PlayerData::SetCurrentLevel(PlayerData::MAX_LEVEL);
    PlayerData::SetAnalyticsLevelIndex(PlayerData::MAX_LEVEL);
    GameController::GameFinished();
    EXPECT_EQ(PlayerData::CurrentLevel(), PlayerData::MAX_LEVEL);
    EXPECT_EQ(PlayerData::AnalyticsLevelIndex(), PlayerData::MAX_LEVEL);
}

TEST_F(GameControllerTest, WithoutALevelGeneratorTheCycleReportsTheFaultAndGoesOn) {
    // Removed before the first frame, so the very first build already finds no generator.
    _controller->_LevelGenerator = nullptr;
    Log::ClearCaptured();
    int generated = 0;
    const auto onGenerateLevel = engine::Connect(GameController::OnGenerateLevel, [&] { ++generated; });
    StepSeconds(0.1);
    // The event is still sent although nothing was built, so its listeners cannot take it as proof
    // of a new level.
    EXPECT_EQ(generated, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "GameController: no level generator in the scene, level 1 was not built"));
    GameController::RestartLevel();
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "GameController: no level generator in the scene, the level was not reset"));
}

TEST_F(GameControllerTest, APlayedSessionLeavesEveryKeyInThePlayersDatabase) {
    const std::string db = (_folders->data.Path() / "player.db").string();
    ASSERT_TRUE(PlayerStorage::Open(db));
    // Runs the game's own start-up against the open database, so that keys a session does not
    // touch are covered too.
    game::StartupSequence::Install();
    GameObject::Create("ApplicationObserver")->AddComponent<game::ApplicationObserver>();
    ReachFirstLevel();
    GameController::StartGameplay();
    GameController::Loose();
    StepFrames(1);
    GameController::RestartLevel();
    GameController::StartGameplay();
    GameController::GameFinished();
    GameController::NextLevelButtonCLick();
    PlayerStorage::Close();
    // Drops the values held in memory after the file is closed, so what is read below can only
    // come from the file.
    Reset::All(); // the next launch reads the file

    ASSERT_TRUE(PlayerStorage::Open(db));
    // Keys are matched byte for byte, including the escaped bytes at the start of one and the
    // leading space of another; a tidied spelling would miss values already saved.
    const std::vector<std::pair<const char*, int>> expected = {
        {"levelIndex", 2},          {"\xD0\xA1rystal", 0},        {" BonusLevelIndexGenerated", 0},
        {"AnalyticsLevelIndex", 2}, {"CountDeadsLevelFailed", 0}, {"CountDeadsLevelComplete", 0}};
    // Four of the six expected values are 0, so the default of -1 is what tells a stored zero from
    // a key that was never written.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(PlayerStorage::GetInt(key, -1), value) << key;
    PlayerStorage::Close();
    // The reports lie in a file of their own, so they can still be read after the engine reset.
    EXPECT_EQ(ReportNames(), (std::vector<std::string>{"level_started", "level_failed", "level_started",
                                                       "level_completed"}));
}
