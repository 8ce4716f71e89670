// A headless play-through of the level loop through the real interface: the
// game scene as shipped, the pages' controls tapped where they are drawn, the
// wheel swiped by the bot through real touches. Start, win, continue to the
// next level, lose, continue into the same level, fill the box, claim it on
// the finish page and go on from the reward page.
#include "tests/play/ScreensPlay.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
using namespace game;
using play_tests::PlayBot;
using play_tests::ScreensPlayTest;

TEST_F(ScreensPlayTest, StartWinContinueLoseRetryFillTheBoxAndClaimIt) {
    StartScene();
    ASSERT_NE(_ui, nullptr);
    ASSERT_TRUE(Shown("GamePage"));
    EXPECT_EQ(PlayerData::CurrentLevel(), 1);
    StepSeconds(0.6);
    Shot("1_title");

    // Level 1: the tap on the start area starts play, the bot wins.
    StartLevel();
    ASSERT_TRUE(GameController::IsGameStarted());
    Play(false);
    ASSERT_EQ(_wins, 1);
    ASSERT_TRUE(WaitFor([&] { return Shown("FinishPage"); }, 1));
    // The next level is laid with a red light, for the loss below.
    Generator()->_isDebug = true;
    Generator()->_debug = {ChunkType::TrafficLights, ChunkType::Soap};
    Text* wonLevel = Find("FinishPage/Content/LevelIndicator/Text")->GetComponent<Text>();
    EXPECT_EQ(wonLevel->text(), "LEVEL 1");
    TapWhenReady("FinishPage/Content/NextLevelButton");
    Shot("2_finish_next");
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 10);
    EXPECT_EQ(PlayerStorage::GetInt("BoxRewardProgress", -1), 10);
    // The closing finish page keeps showing the level that was won.
    int closingFrames = 0;
    for (; Shown("FinishPage") && closingFrames < 60; ++closingFrames) {
        ASSERT_EQ(wonLevel->text(), "LEVEL 1") << "frame " << closingFrames << " of the close";
        StepFrames(1);
    }
    EXPECT_GT(closingFrames, 20);
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("FinishPage"); }, 1));
    EXPECT_EQ(Find("GamePage/GameInfo/LevelIndicator/Text")->GetComponent<Text>()->text(), "LEVEL 2");

    // Level 2: the bot rushes into the red light; the lose page's control replays the level in place.
    StepSeconds(0.3);
    StartLevel();
    ASSERT_TRUE(GameController::IsGameStarted());
    const std::vector<BaseChunk*> laid = Way()->Chunks;
    // The rush starts as the light turns red, so the wheel meets its raised plate.
    RushIntoTheRedLight();
    ASSERT_TRUE(WaitFor([&] { return Shown("LoosePage"); }, 1));
    StepSeconds(1.6);
    Shot("3_lose");
    TapWhenReady("LoosePage/Content/Continue/TryAgain");
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("LoosePage"); }, 1));
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);
    EXPECT_EQ(Way()->Chunks, laid);
    EXPECT_FALSE(Way()->GetWheel()->IsDead());
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 10);

    // The same level played again, this time with care; 10 of the first box's 30 plus this level fill it.
    StepSeconds(0.3);
    StartLevel();
    ASSERT_TRUE(GameController::IsGameStarted());
    Play(false);
    ASSERT_EQ(_wins, 2);
    // The win filled the box and claimed it in its one commit; the page shows the box.
    ASSERT_TRUE(WonLevel::Last().box.claimed);
    EXPECT_TRUE(RewardManager::IsRewardUnlocked(ChunkType::RubikCube));
    EXPECT_EQ(PlayerStorage::GetInt("RubikCube", -1), 1);
    Generator()->_isDebug = false;
    TapWhenReady("FinishPage/Content/ClaimButton");
    EXPECT_FALSE(Find("FinishPage/Content/NextLevelButton")->activeSelf());
    EXPECT_TRUE(RewardManager::IsRewardUnlocked(ChunkType::RubikCube));
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 0);
    ASSERT_TRUE(WaitFor([&] { return Shown("RewardPage") && !Shown("FinishPage"); }, 2));
    StepSeconds(1.0);
    Shot("4_reward");

    // On from the reward page: level 3 starts with the new kind right after the start chunk.
    TapWhenReady("RewardPage/Content/NextButton");
    EXPECT_EQ(PlayerData::CurrentLevel(), 3);
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 0);
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("RewardPage"); }, 1));
    ASSERT_GE(Way()->Chunks.size(), 3u);
    EXPECT_EQ(Way()->Chunks[1]->ChunkType, ChunkType::RubikCube);
    StepSeconds(0.6);
    Shot("5_level3");
}

// A loss in the order the player meets it: the wheel runs into a raised plate
// and play stops at once and again at the end of that frame. The lose page is
// requested first, but the game page is still the opened page then, playing
// its close; the lose page opens when that close has ended.
TEST_F(ScreensPlayTest, ALossStopsPlayTwiceInOneFrameWhileTheGamePageClosesThenTheLosePageOpens) {
    StartScene([this] {
        Generator()->_isDebug = true;
        Generator()->_debug = {ChunkType::TrafficLights, ChunkType::Soap};
    });
    StepSeconds(0.6);
    StartLevel();
    ASSERT_TRUE(GameController::IsGameStarted());

    struct Stop {
        std::int64_t frame;
        bool gamePageOpened;
        bool gamePageShown;
        bool losePageShown;
    };
    std::vector<Stop> stops;
    int starts = 0;
    ScopedConnection stopped = Connect(GameController::GameStopped, [&] {
        PageManager* manager = PageManager::Instance();
        stops.push_back({Time::frameCount(), manager->OpenedPage() == manager->Get<GamePage>(),
                         Shown("GamePage"), Shown("LoosePage")});
    });
    ScopedConnection started = Connect(GameController::GameStarted, [&] { ++starts; });
    RushIntoTheRedLight();

    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].frame, stops[1].frame);
    for (const Stop& stop : stops) {
        EXPECT_TRUE(stop.gamePageOpened);
        EXPECT_TRUE(stop.gamePageShown);
        EXPECT_FALSE(stop.losePageShown);
    }
    EXPECT_EQ(starts, 0);
    const std::int64_t lostOn = stops[0].frame;
    ASSERT_TRUE(WaitFor([&] { return Shown("LoosePage"); }, 1));
    EXPECT_FALSE(Shown("GamePage"));
    // The game page's close takes its 0.2 s.
    EXPECT_GE(Time::frameCount() - lostOn, 11);
    EXPECT_LE(Time::frameCount() - lostOn, 14);
    EXPECT_NE(dynamic_cast<LoosePage*>(PageManager::Instance()->OpenedPage()), nullptr);
}

// A next level that cannot be built is not announced and not shown: the
// finish page's continue leaves the player on the finish page, over the level
// just won, with the reason in the log.
TEST_F(ScreensPlayTest, ANextLevelThatCannotBeBuiltLeavesTheFinishPageUp) {
    StartScene();
    StepSeconds(0.6);
    StartLevel();
    GameController::GameFinished();
    ASSERT_TRUE(WaitFor([&] { return Shown("FinishPage"); }, 1));
    const std::vector<BaseChunk*> won = Way()->Chunks;
    // A kind that has no chunk template.
    Generator()->_isDebug = true;
    Generator()->_debug = {ChunkType::Tutor};
    int announced = 0;
    ScopedConnection generated = Connect(GameController::OnGenerateLevel, [&] { ++announced; });

    TapWhenReady("FinishPage/Content/NextLevelButton");
    StepSeconds(1.0);

    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "GameController: level 2 could not be built; it is not shown"));
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(Shown("FinishPage"));
    EXPECT_FALSE(Shown("GamePage"));
    EXPECT_NE(dynamic_cast<FinishPage*>(PageManager::Instance()->OpenedPage()), nullptr);
    EXPECT_EQ(Way()->Chunks, won);
}

// A player with two keys on level 3: a look round the shop from the title face
// (the arrows and a swipe), back to the same level, a key picked up on the
// road, the chest room before level 4 with chests tapped, the video's three
// keys and the way out; the save agrees with what the screens showed.
TEST_F(ScreensPlayTest, ShopFromTheTitleThenAKeyOnTheRoadAndTheChestRoomBeforeTheNextLevel) {
    PlayerStorage::SetInt("levelIndex", 3);
    PlayerStorage::SetInt("KeyCount", 2);
    // Crystals picked up on the road are stored with the win, beside the chests' payouts.
    int picked = 0;
    auto countPicks = Connect(CrystalPickup::AnyPicked, [&](CrystalPickup&) { ++picked; });
    StartScene();
    StepSeconds(0.6);
    ASSERT_EQ(ChestRoomController::CountKeys(), 2);
    const std::vector<BaseChunk*> laid = Way()->Chunks;

    TapWhenReady("GamePage/Logo/ShopButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("ShopPage") && !Shown("GamePage"); }, 2));
    StepSeconds(1.0);
    auto* shop = Find("ShopPage")->GetComponent<ShopPage>();
    TapWhenReady("ShopPage/Panel/RightArrow");
    StepSeconds(0.6);
    EXPECT_EQ(shop->GetShopPageState(), ShopPageState::EPIC);
    ScriptedInput::QueueDrag(Vec2(800, 1000), Vec2(200, 1000), 12);
    StepSeconds(1.0);
    EXPECT_EQ(shop->GetShopPageState(), ShopPageState::LEGENDARY);
    TapWhenReady("ShopPage/Panel/CloseButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("ShopPage"); }, 2));
    EXPECT_EQ(Way()->Chunks, laid);
    EXPECT_FALSE(GameController::IsGameStarted());

    StepSeconds(0.3);
    StartLevel();
    ASSERT_TRUE(GameController::IsGameStarted());
    Play(false);
    ASSERT_EQ(_wins, 1);
    EXPECT_EQ(ChestRoomController::CountKeys(), 3);
    EXPECT_EQ(PlayerStorage::GetInt("KeyCount", -1), 3);
    ASSERT_TRUE(WaitFor([&] { return Shown("FinishPage"); }, 1));
    TapWhenReady("FinishPage/Content/NextLevelButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("ChestRoomPage") && !Shown("FinishPage"); }, 5));
    EXPECT_FALSE(Shown("GamePage"));
    EXPECT_EQ(PlayerData::CurrentLevel(), 4);
    // The next level is laid when the room closes, not before it opens.
    const std::vector<BaseChunk*> won = Way()->Chunks;
    StepSeconds(1.0);

    auto* list = Find("ChestRoomPage/Content/Middle/Chests")->GetComponent<ChestRoomListItems>();
    std::vector<ChestRoomItem*> ordinary;
    ChestRoomItem* main = nullptr;
    for (ChestRoomItem* chest : list->Items()) {
        if (chest->RewardKey())
            main = chest;
        else
            ordinary.push_back(chest);
    }
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->RewardKey(), ChunkType::Soap);
    const auto tapChest = [&](ChestRoomItem* chest) {
        UiSystem::Refresh();
        Vec3 corners[4];
        chest->GetGameObject().GetComponent<RectTransform>()->GetWorldCorners(corners);
        ScriptedInput::Press(
            Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
        StepFrames(1);
        ScriptedInput::Release();
        StepSeconds(0.4);
    };
    int paid = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        paid += ordinary[i]->CountCrystals();
        tapChest(ordinary[i]);
    }
    EXPECT_EQ(ChestRoomController::CountKeys(), 0);
    TapWhenReady("ChestRoomPage/Content/Down/ClaimButton");
    ASSERT_TRUE(WaitFor([&] { return ChestRoomController::CountKeys() == 3; }, 2));
    tapChest(main);
    for (std::size_t i = 3; i < 5; ++i) {
        paid += ordinary[i]->CountCrystals();
        tapChest(ordinary[i]);
    }
    EXPECT_TRUE(RewardManager::IsRewardUnlocked(ChunkType::Soap));
    ASSERT_TRUE(WaitFor([&] { return Find("ChestRoomPage/Content/Down/NoThanks")->activeInHierarchy(); }, 5));
    StepSeconds(3.0);
    TapOn("ChestRoomPage/Content/Down/NoThanks/Visual");
    // The kind won in the room is shown as a box's reward is, before the level.
    ASSERT_TRUE(WaitFor([&] { return Shown("RewardPage") && !Shown("ChestRoomPage"); }, 2));
    EXPECT_EQ(Find("RewardPage/Content/ItemName")->GetComponent<Text>()->text(), "SOAP");
    EXPECT_EQ(Way()->Chunks, won) << "the next level is laid once the room and its reward are left";
    TapWhenReady("RewardPage/Content/NextButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("RewardPage"); }, 2));
    EXPECT_NE(Way()->Chunks, won);
    // The kind won in the room leads the level laid after it.
    ASSERT_GE(Way()->Chunks.size(), 3u);
    EXPECT_EQ(Way()->Chunks[1]->ChunkType, ChunkType::Soap);
    StepSeconds(2.0);

    // What the screens showed is what the save holds.
    EXPECT_EQ(PlayerData::CountСrystals(), paid + picked);
    EXPECT_EQ(PlayerStorage::GetInt("\u0421rystal", -1), paid + picked);
    EXPECT_EQ(Find("GamePage/GameInfo/TopPanel/Crystals/Count")->GetComponent<Text>()->text(),
              std::to_string(paid + picked));
    EXPECT_EQ(PlayerStorage::GetInt("KeyCount", -1), 0);
    EXPECT_EQ(PlayerStorage::GetInt("ChestRoomRewardIndex", -1), 0);
    EXPECT_EQ(PlayerStorage::GetInt("Soap", -1), 1);
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex", -1), 4);
}

// From an empty save with simulated ads: crystals on the road of the first
// levels are banked by the finish page; level 5 is a bonus level in its own
// colours whose five-fold claim plays the video and then flies five times the
// crystals into the counter; a death with a video ready offers a revive, the
// watched video puts the wheel back before its hazard, at rest, and play goes
// on; declined another time, the run's crystals are paid out and the lose
// page follows. The save and the analytics log agree with what was played.
TEST_F(ScreensPlayTest, CrystalsBonusLevelAndTheReviveOffer) {
    Tarvo::SetMode(TarvoMode::Simulated);
    Tarvo::init(TarvoConfig());
    int picked = 0;
    auto countPicks = Connect(CrystalPickup::AnyPicked, [&](CrystalPickup&) { ++picked; });
    StartScene();
    StepSeconds(0.6);

    // Levels 1 and 2: crystals on the road, stored with the win before the finish page opens.
    for (int level = 1; level <= 2; ++level) {
        ASSERT_TRUE(WaitFor([&] { return Shown("GamePage"); }, 5));
        StepSeconds(0.3);
        StartLevel();
        ASSERT_TRUE(GameController::IsGameStarted());
        Play(false);
        ASSERT_TRUE(WaitFor([&] { return Shown("FinishPage"); }, 1));
        EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 0);
        EXPECT_EQ(PlayerData::CountСrystals(), picked) << "level " << level;
        if (level == 2)
            PlayerData::SetCurrentLevel(5); // on to the first bonus level
        TapWhenReady(WonLevel::Last().box.claimed ? "FinishPage/Content/ClaimButton"
                                                  : "FinishPage/Content/NextLevelButton");
        if (WaitFor([&] { return Shown("RewardPage"); }, 2))
            TapWhenReady("RewardPage/Content/NextButton");
        // The rating prompt after level 1, the interstitial after level 2.
        if (WaitFor([] { return Tarvo::CurrentOverlay() != nullptr; }, 1.5f))
            CloseOverlay();
    }
    ASSERT_GT(picked, 0) << "no crystal on the road of levels 1 and 2";
    const int banked = PlayerData::CountСrystals();

    // Level 5, a bonus level: its own chunks and colours, its own top panel.
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && Tarvo::CurrentOverlay() == nullptr; }, 5));
    ASSERT_EQ(PlayerData::CurrentLevel(), 5);
    ASSERT_TRUE(LevelGenerator::IsBonusLevel());
    EXPECT_EQ(Camera::main()->fogColor, ColorSettings::BonusLevelColorData().Fog);
    StepSeconds(0.6);
    EXPECT_FALSE(Find("GamePage/GameInfo/TopPanel")->activeSelf());
    EXPECT_FALSE(Find("GamePage/GameInfo/LevelIndicator")->activeSelf());
    EXPECT_TRUE(Find("GamePage/GameInfo/BonusInfo/Panel")->activeSelf());
    StartLevel();
    ASSERT_TRUE(GameController::IsGameStarted());
    Wheel* wheel = Way()->GetWheel();
    PlayBot bonusBot(*wheel);
    for (int frame = 0; frame < 90 * 60 && GameController::IsGameStarted(); ++frame) {
        bonusBot.Act();
        StepFrames(1);
        if (frame == 150)
            Shot("6_bonus_level");
    }
    ScriptedInput::Release();
    ASSERT_TRUE(WaitFor([&] { return Shown("FinishBonusLevelPage"); }, 1));
    EXPECT_FALSE(Shown("FinishPage"));
    const int collected = WonLevel::Last().crystals;
    ASSERT_GE(collected, 20) << "a bonus level carries long runs of crystals";
    // The win paid the level's crystals once; the counter shows them when they fly in.
    EXPECT_EQ(PlayerData::CountСrystals(), banked + collected);
    EXPECT_EQ(PlayerStorage::GetInt("\u0421rystal", -1), banked + collected);
    EXPECT_EQ(PlayerData::ShownCrystals(), banked);
    EXPECT_EQ(PlayerData::CurrentLevel(), 6);
    StepSeconds(1.6);
    Shot("7_bonus_finish");
    Text* counter = Find("FinishBonusLevelPage/Content/BonusPanel/Collected/Count")->GetComponent<Text>();
    EXPECT_EQ(counter->text(), std::to_string(collected));
    TapWhenReady("FinishBonusLevelPage/Content/Middle/ClaimX5Button");
    // Level 6 will be laid with a red light right after the start.
    Generator()->_isDebug = true;
    Generator()->_debug = {ChunkType::TrafficLights, ChunkType::Soap};
    RewardManager::SetIsNeedGenerateTypeChunk(false);
    CloseOverlay();
    // The video's extra is stored the moment the video was watched.
    EXPECT_EQ(PlayerStorage::GetInt("\u0421rystal", -1), banked + 5 * collected);
    StepSeconds(0.5);
    EXPECT_GT(std::stoi(counter->text()), collected) << "counting up";
    StepSeconds(0.42);
    EXPECT_GT(std::stoi(counter->text()), 4 * collected);
    Shot("7b_bonus_count_up");
    StepSeconds(0.13);
    EXPECT_EQ(counter->text(), "0") << "the flight has begun";
    StepSeconds(0.3);
    Shot("7c_bonus_flight");
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("FinishBonusLevelPage"); }, 5));
    EXPECT_EQ(PlayerData::CountСrystals(), banked + 5 * collected);
    EXPECT_EQ(PlayerData::ShownCrystals(), banked + 5 * collected);
    EXPECT_EQ(PlayerData::CurrentLevel(), 6);
    EXPECT_FALSE(LevelGenerator::IsBonusLevel());
    EXPECT_NE(Camera::main()->fogColor, ColorSettings::BonusLevelColorData().Fog);
    EXPECT_EQ(PlayerStorage::GetInt(" BonusLevelIndexGenerated", -1), 1);

    // Level 6, with its red light: the first death offers a revive.
    ASSERT_TRUE(WaitFor([] { return Tarvo::isRewardedVideoReady(); }, 5));
    StepSeconds(0.6);
    StartLevel();
    ASSERT_TRUE(GameController::IsGameStarted());
    RushIntoTheRedLight();
    const float diedAt = Way()->GetWheel()->GetTransform().position().x;
    ASSERT_TRUE(WaitFor([&] { return Shown("RevivePage"); }, 1));
    EXPECT_FALSE(Shown("LoosePage"));
    EXPECT_TRUE(GameController::IsGameStarted());
    StepSeconds(1.5);
    Shot("8_revive");
    TapWhenReady("RevivePage/Content/Middle/ReviveButton");
    CloseOverlay();
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("RevivePage"); }, 2));
    wheel = Way()->GetWheel();
    EXPECT_FALSE(wheel->IsDead());
    EXPECT_TRUE(GameController::IsGameStarted());
    const float backAt = wheel->GetTransform().position().x;
    EXPECT_LT(backAt, diedAt - 2) << "back before the hazard";
    EXPECT_GT(backAt, Way()->Chunks[1]->GetTransform().position().x) << "on the hazard's own chunk";
    EXPECT_LT(std::abs(wheel->Body()->velocity().x), 0.5f) << "at rest";

    // Killed again in the same attempt: no second revive.
    RushIntoTheRedLight();
    ASSERT_TRUE(WaitFor([&] { return Shown("LoosePage"); }, 1));
    EXPECT_FALSE(Shown("RevivePage"));
    StepSeconds(1.6);
    TapWhenReady("LoosePage/Content/Continue/TryAgain");

    // A new attempt: offered again, declined this time; the run's crystals fly into the counter.
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("LoosePage"); }, 2));
    ASSERT_TRUE(WaitFor([] { return Tarvo::isRewardedVideoReady(); }, 5));
    StepSeconds(0.3);
    StartLevel();
    CrystalPickaper::SetCountGemsPickaped(7);
    const int beforeDecline = PlayerData::CountСrystals();
    RushIntoTheRedLight();
    ASSERT_TRUE(WaitFor([&] { return Shown("RevivePage"); }, 1));
    TapWhenReady("RevivePage/Content/Down/NoThanks");
    ASSERT_TRUE(WaitFor([&] { return Shown("LoosePage"); }, 5));
    EXPECT_EQ(PlayerData::CountСrystals(), beforeDecline + 7);
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 0);

    // Without ads a death leads to the lose page at once.
    StepSeconds(1.6);
    TapWhenReady("LoosePage/Content/Continue/TryAgain");
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("LoosePage"); }, 2));
    Tarvo::SetMode(TarvoMode::None);
    StepSeconds(0.3);
    StartLevel();
    RushIntoTheRedLight();
    ASSERT_TRUE(WaitFor([&] { return Shown("LoosePage"); }, 1));
    EXPECT_FALSE(Shown("RevivePage"));

    // The save and the analytics log agree.
    PlayerStorage::Save();
    EXPECT_EQ(PlayerStorage::GetInt("\u0421rystal", -1), PlayerData::CountСrystals());
    int failed = 0, skipped = 0;
    std::ifstream log((_data.Path() / "analytics.jsonl").string());
    for (std::string line; std::getline(log, line);) {
        failed += line.find("\"level_failed\"") != std::string::npos ? 1 : 0;
        skipped += line.find("\"revive_skip\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failed, 3) << "the death after the revive, the declined one and the one without ads; a revived "
                            "death is no failure";
    EXPECT_EQ(skipped, 2) << "the revive page and the game flow each report the decline";
}

// A bonus level finished holding three keys leaves as the finish page does:
// the chest room opens alone, its way out lays the next level and opens its
// game page, and a tap starts that level (it was a soft-lock: the chest room
// under a game page that nothing could leave).
TEST_F(ScreensPlayTest, ABonusLevelWonHoldingThreeKeysGoesThroughTheChestRoomToAPlayableLevel) {
    PlayerStorage::SetInt("levelIndex", 5);
    PlayerStorage::SetInt("KeyCount", 3);
    StartScene();
    StepSeconds(0.6);
    ASSERT_TRUE(LevelGenerator::IsBonusLevel());
    StartLevel();
    GameController::GameFinished();
    ASSERT_TRUE(WaitFor([&] { return Shown("FinishBonusLevelPage"); }, 2));
    TapWhenReady("FinishBonusLevelPage/Content/Down/ClaimButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("ChestRoomPage") && !Shown("FinishBonusLevelPage"); }, 5));
    StepSeconds(1.0);
    PageManager* manager = PageManager::Instance();
    EXPECT_EQ(manager->OpenedPage(), manager->Get<ChestRoomPage>());
    EXPECT_FALSE(Shown("GamePage"));
    manager->Get<ChestRoomPage>()->NoThanksButtonClick();
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("ChestRoomPage"); }, 2));
    EXPECT_EQ(manager->OpenedPage(), manager->Get<GamePage>());
    EXPECT_EQ(PlayerData::CurrentLevel(), 6);
    EXPECT_FALSE(LevelGenerator::IsBonusLevel());
    StepSeconds(0.3);
    StartLevel();
    EXPECT_TRUE(GameController::IsGameStarted());
}

// A box claimed on the level before a bonus level: the reward page promises
// the kind on the next level, and the bonus level that follows carries it
// right after its start chunk (it used to skip the bonus level and show up
// a level later).
TEST_F(ScreensPlayTest, AKindWonRightBeforeABonusLevelLeadsTheBonusLevel) {
    PlayerStorage::SetInt("levelIndex", 4);
    PlayerStorage::SetInt("AnalyticsLevelIndex", 4);
    // 10 of the first box's 30: the next win fills it.
    PlayerStorage::SetInt("BoxRewardProgress", 10);
    StartScene();
    StepSeconds(0.6);
    StartLevel();
    Play(false);
    ASSERT_EQ(_wins, 1);
    ASSERT_TRUE(WaitFor([&] { return Shown("FinishPage"); }, 1));
    ASSERT_TRUE(WonLevel::Last().box.claimed);
    ASSERT_TRUE(RewardManager::IsRewardUnlocked(ChunkType::RubikCube));
    TapWhenReady("FinishPage/Content/ClaimButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("RewardPage") && !Shown("FinishPage"); }, 3));
    TapWhenReady("RewardPage/Content/NextButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("RewardPage"); }, 2));
    ASSERT_EQ(PlayerData::CurrentLevel(), 5);
    ASSERT_TRUE(LevelGenerator::IsBonusLevel());
    ASSERT_GE(Way()->Chunks.size(), 3u);
    EXPECT_EQ(Way()->Chunks[1]->ChunkType, ChunkType::RubikCube);
    EXPECT_FALSE(RewardManager::IsNeedGenerateTypeChunk()) << "the promise is kept once";
    EXPECT_EQ(PlayerStorage::GetInt("KeyIsNeedGenerateTypeChunk", -1), 0);
}

// On an ordinary level the game page counts the run's crystals as the wheel
// picks them up ("+N" under the balance), while the balance itself stands
// until the level is won and pays them in, as it did before.
TEST_F(ScreensPlayTest, AnOrdinaryLevelCountsTheRunsCrystalsLiveAndBanksThemAtTheWin) {
    PlayerStorage::SetInt("levelIndex", 3);
    StartScene();
    StepSeconds(0.6);
    ASSERT_FALSE(LevelGenerator::IsBonusLevel());
    ASSERT_NE(Find("GamePage/GameInfo/TopPanel/Crystals/RunCount/Label"), nullptr);
    const Text* run = Find("GamePage/GameInfo/TopPanel/Crystals/RunCount/Label")->GetComponent<Text>();
    const Text* balance = Find("GamePage/GameInfo/TopPanel/Crystals/Count")->GetComponent<Text>();
    const int banked = PlayerData::CountСrystals();
    const std::string balanceShown = balance->text();
    StartLevel();
    StepFrames(1);
    EXPECT_FALSE(run->isActiveAndEnabled()) << "a count shown before any crystal";

    int picked = 0;
    int checked = 0;
    auto countPicks = Connect(CrystalPickup::AnyPicked, [&](CrystalPickup&) { ++picked; });
    Wheel* wheel = Way()->GetWheel();
    PlayBot bot(*wheel);
    for (int frame = 0; frame < 90 * 60 && GameController::IsGameStarted(); ++frame) {
        bot.Act();
        StepFrames(1);
        if (picked == 0 || !GameController::IsGameStarted())
            continue;
        ++checked;
        ASSERT_TRUE(run->isActiveAndEnabled());
        ASSERT_EQ(run->text(), "+" + std::to_string(CrystalPickaper::CountGemsPickaped()));
        ASSERT_EQ(CrystalPickaper::CountGemsPickaped(), picked);
        ASSERT_EQ(PlayerData::CountСrystals(), banked) << "crystals banked before the level was left";
        ASSERT_EQ(balance->text(), balanceShown);
    }
    ScriptedInput::Release();
    StepFrames(1);
    ASSERT_EQ(_wins, 1);
    ASSERT_GT(picked, 0) << "the level held no crystal";
    EXPECT_GT(checked, 0);
    ASSERT_TRUE(WaitFor([&] { return Shown("FinishPage"); }, 1));
    TapWhenReady("FinishPage/Content/NextLevelButton");
    StepSeconds(2.0);
    EXPECT_EQ(PlayerData::CountСrystals(), banked + picked);
}
