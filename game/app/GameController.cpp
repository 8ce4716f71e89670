#include "game/app/GameController.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/routine/Routines.h"
#include "engine/storage/PlayerStorage.h"
#include "game/ads/Advertisment.h"
#include "game/app/ReviveOffer.h"
#include "game/common/GameSounds.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/BoxRewardController.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/WonLevel.h"
#include "game/screens/FinishBonusLevelPage.h"
#include "game/screens/FinishPage.h"
#include "game/screens/GamePage.h"
#include "game/screens/LoosePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/RewardPage.h"
#include "game/screens/chestroom/ChestRoomPage.h"
#include "game/wheel/Wheel.h"
#include "game/wheel/WheelCollisions.h"

namespace game {
namespace {
// The first level is built this long after the controller starts, when every
// component of the game scene has been created and the start-up sequence has run.
constexpr float FIRST_LEVEL_DELAY = 0.01f;
} // namespace

void GameController::Init() {
    _wheelDied = engine::Connect(Wheel::Died, [](Wheel& wheel) { WheelKilled(wheel); });
    _finishReached = engine::Connect(WheelCollisions::FinishReached, [] { GameFinished(); });
}

void GameController::SetIsGameStarted(bool value) {
    _isGameStarted = value;
    if (value) {
        GameStarted.Raise();
        Advertisment::LevelStarted(PlayerData::CurrentLevel());
    } else {
        GameStopped.Raise();
    }
}

void GameController::GameStart(bool startGameplay) {
    // Crystals still uncredited belong to a run that ended without a payout,
    // and the counters show the whole balance on a new level.
    CrystalPickaper::ClearGems();
    PlayerData::ReleaseShown(PlayerData::MAX_CRYSTALS);
    if (!BuildLevel())
        return;
    PageManager::Open<GamePage>();
    if (startGameplay)
        SetIsGameStarted(true);
}

bool GameController::BuildLevel() {
    _levelWon = false;
    GameController* controller = Instance();
    if (controller && controller->_LevelGenerator) {
        // A level that could not be built is neither announced nor shown: the
        // screen that asked for it stays as it is.
        if (!controller->_LevelGenerator->GenerateLeve()) {
            engine::Log::ErrorF("GameController: level {} could not be built; it is not shown",
                                PlayerData::CurrentLevel());
            return false;
        }
    } else {
        // Without a generator in the scene (interface-only scenes) the screens still go on.
        engine::Log::ErrorF("GameController: no level generator in the scene, level {} was not built",
                            PlayerData::CurrentLevel());
    }
    OnGenerateLevel.Raise();
    return true;
}

void GameController::StartGameplay() {
    ReviveOffer::NewAttempt();
    SetIsGameStarted(true);
}

void GameController::WheelKilled(Wheel& wheel) {
    if (!ReviveOffer::Offer(wheel))
        Loose();
}

void GameController::Revive() {
    ReviveOffer::Revive();
}

void GameController::Loose() {
    Advertisment::LevelFailed(PlayerData::AnalyticsLevelIndex());
    PageManager::Open<LoosePage>();
    if (GameController* controller = Instance())
        controller->Delay();
    else
        engine::Log::Error("GameController: no controller in the scene to stop play at the end of the frame");
    SetIsGameStarted(false);
}

void GameController::GameFinished() {
    // A level is won once: a second finish of the same level (the debug
    // slider dragged on past its end) neither pays nor moves on again.
    if (_levelWon)
        return;
    // The jingle belongs to the moment play is won, not to a finish while play is stopped.
    if (IsGameStarted())
        GameSounds::Play(GameSound::WinJingle);
    OnGameFinished.Raise();
    SetIsGameStarted(false);
    const bool bonus = LevelGenerator::IsBonusLevel();
    StoreWin(bonus);
    // A bonus level ends on its own page, which shows its payout and moves on itself.
    if (bonus)
        PageManager::Open<FinishBonusLevelPage>();
    else
        PageManager::Open<FinishPage>();
}

void GameController::StoreWin(bool bonus) {
    // Everything the win earns is one commit, made before any page shows it:
    // a quit or a kill on the finish pages, during the advert or on the
    // reward page finds the level won, paid once and the next level reached.
    engine::PlayerStorage::Transaction win;
    WonLevel won;
    won.level = PlayerData::CurrentLevel();
    won.bonus = bonus;
    won.crystals = CrystalPickaper::CountGemsPickaped();
    // The bonus finish page flies the level's crystals into the counter.
    if (bonus) {
        PlayerData::AddCrystalsHeldBack(won.crystals);
        CrystalPickaper::ClearGems();
    } else {
        CrystalPickaper::PickupGems();
    }
    // A bonus level leaves the gift box as it is.
    if (!bonus)
        won.box = BoxRewardController::CountFinishedLevel();
    const int keys = ChestRoomController::CountKeys();
    ChestRoomController::BankPickedKeys();
    Advertisment::LevelComplete(PlayerData::AnalyticsLevelIndex());
    PlayerData::SetCurrentLevel(PlayerData::CurrentLevel() + 1);
    PlayerData::SetAnalyticsLevelIndex(PlayerData::AnalyticsLevelIndex() + 1);
    _levelWon = true;
    WonLevel::Remember(won);
    // Said before the commit (at the end of this scope): whatever the save
    // holds after a crash has been named in the log.
    engine::Log::InfoF("Progress: {}level {} won: {} crystals, keys held {}; on to level {}",
                       bonus ? "bonus " : "", won.level, won.crystals, keys, PlayerData::CurrentLevel());
}

void GameController::SetProgress(float val) {
    if (val >= 1.0f)
        GameFinished();
    OnProgressChanged.Raise(val);
}

void GameController::RestartLevel() {
    SetIsGameStarted(false);
    // A run lost without a revive payout banks nothing: the level starts
    // again with its crystals back on the road and none collected.
    CrystalPickaper::ClearGems();
    GameController* controller = Instance();
    if (controller && controller->_LevelGenerator)
        controller->_LevelGenerator->RestartLevel();
    else
        engine::Log::Error("GameController: no level generator in the scene, the level was not reset");
    // Restarted from play (the developer panel) the game page is still open:
    // its title face comes back, so a tap starts the level again.
    PageManager::Reopen<GamePage>();
}

void GameController::NextLevelButtonCLick() {
    // The win was stored when the level was won; here only the next level is laid.
    HideParticles.Raise();
    // A player holding every key visits the chest room first; the next level
    // is built when the room closes, so a kind won in it leads that level.
    if (ChestRoomController::CountKeys() >= ChestRoomController::MaxKeys)
        PageManager::Open<ChestRoomPage>();
    else
        GameStart(false);
}

void GameController::ChestRoomLeft(bool kindWon) {
    if (kindWon)
        PageManager::Open<RewardPage>();
    else
        GameStart(false);
}

void GameController::FinishedNoRevive() {
    Advertisment::ReviveSkip(PlayerData::AnalyticsLevelIndex());
    Loose();
}

void GameController::Delay() {
    engine::Routines::Start(*this, StopAtEndOfFrame());
}

void GameController::Describe(engine::TypeBuilder<GameController>& type) {
    type.Field("_LevelGenerator", &GameController::_LevelGenerator);
}

void GameController::Awake() {
    _instance = this;
}

void GameController::Start() {
    engine::Routines::Start(*this, BuildFirstLevel());
}

void GameController::OnDestroy() {
    if (_instance.Get() == this)
        _instance = engine::Ref<GameController>();
}

engine::Routine GameController::BuildFirstLevel() {
    co_await engine::WaitForSeconds{FIRST_LEVEL_DELAY};
    GameStart(false);
}

engine::Routine GameController::StopAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    SetIsGameStarted(false);
}

} // namespace game
