#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/common/PlayState.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

class LevelGenerator;
class Wheel;

// Drives one level after another: has the level built, opens the game screen,
// starts play on the player's tap, ends play on death or at the finish,
// restarts a level in place and moves on to the next. Its one piece of state is
// whether play is running; every change is announced through static events.
// All operations are static so that screens need no reference; the wheel,
// below the flow, reports its death and the finish through its own events,
// which Init subscribes to, and listens to the PlayState this class writes;
// the single scene component holds the level generator and runs the two timed
// routines (the first level shortly after start, the end-of-frame stop of a loss).
class GameController : public engine::Component, public PlayState {
public:
    // Raised after a level has been built, before the game screen opens.
    static inline engine::Event<> OnGenerateLevel;
    // Kept for listeners of a death; the game flow itself reports deaths through Loose.
    static inline engine::Event<> PlayerDead;
    // Raised by SetProgress with the progress from 0 to 1.
    static inline engine::Event<float> OnProgressChanged;
    // Raised first thing when a level is won.
    static inline engine::Event<> OnGameFinished;
    // Raised first thing when the player moves on past a won level.
    static inline engine::Event<> HideParticles;

    // Stores the flag, then raises GameStarted and reports the level start (true)
    // or raises GameStopped (false); no comparison with the old value.
    static void SetIsGameStarted(bool value);

    // Builds the level of the current number, raises OnGenerateLevel and opens the game screen;
    // starts play at once only when asked.
    static void GameStart(bool startGameplay);
    // The player tapped to start: play runs.
    static void StartGameplay();
    // The level is lost: failure report, lose screen, play stops now and again at the end of the frame.
    static void Loose();
    // The wheel was killed: the revive page when a revive is on offer
    // (ReviveOffer), otherwise the level is lost at once (Loose).
    static void WheelKilled(Wheel& wheel);
    // The revive video was watched: the killed wheel lives again just before
    // its hazard, at rest, and play goes on (ReviveOffer).
    static void Revive();
    // The level is won: OnGameFinished, play stops, the win is stored in one
    // commit (crystals, keys, box step or claim, both level numbers, the
    // completion report), then the finish screen shows it. Nothing happens
    // when the level built last has already been won.
    static void GameFinished();
    // The one commit of a won level that GameFinished makes, the level laid
    // now counted as a bonus level when `bonus`; remembered as WonLevel::Last.
    static void StoreWin(bool bonus);
    // Finishes the level first when `val` reaches 1, then raises OnProgressChanged(val).
    static void SetProgress(float val);
    // Replays the current level in place: play stops, the level is reset, the game screen opens.
    static void RestartLevel();
    // Moves on after a won level (already stored): HideParticles, then the
    // next level is built; with every key held, the chest room opens first.
    static void NextLevelButtonCLick();
    // The chest room was left: the next level is built and its game page
    // opens; when a kind was won in the room, the reward page shows it first
    // (its next control then builds the level, which the new kind leads).
    static void ChestRoomLeft(bool kindWon);
    // The player declined a revive: "revive_skip" report, then Loose.
    static void FinishedNoRevive();
    // Called once by the start-up screen when the game scene is active; changes nothing.
    static void SetColorScheme() {}
    // Called by the start-up sequence: the flow answers the wheel's death
    // (WheelKilled) and its crossing of the finish line (GameFinished). Once per
    // run however often it is called.
    static void Init();

    // Same as RestartLevel.
    static void RestartButtonCLick() { RestartLevel(); }
    // Same as RestartLevel.
    static void ForceRestartLevel() { RestartLevel(); }
    // Same as NextLevelButtonCLick.
    static void ForceNextLevel() { NextLevelButtonCLick(); }
    // Same as Loose.
    void Restart() { Loose(); }
    // Same as GameFinished.
    void GenerateNextLevel() { GameFinished(); }
    // Starts the end-of-frame stop that Loose starts.
    void Delay();

    // The controller of the game scene, or null when there is none.
    static GameController* Instance() { return _instance.Get(); }

    static void Describe(engine::TypeBuilder<GameController>& type);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The scene's level generator (scene data).
    LevelGenerator* _LevelGenerator = nullptr;

private:
    // Has the level of the current number built and raises OnGenerateLevel;
    // false (logged, nothing raised) when the level could not be built.
    static bool BuildLevel();
    engine::Routine BuildFirstLevel();
    engine::Routine StopAtEndOfFrame();

    static inline engine::Ref<GameController> _instance;
    // The level built last has been won (and stored).
    static inline bool _levelWon = false;
    static inline engine::ScopedConnection _wheelDied;
    static inline engine::ScopedConnection _finishReached;
    static inline engine::ResetHook _reset{[] {
        _instance = engine::Ref<GameController>();
        _levelWon = false;
        OnGenerateLevel.Clear();
        PlayerDead.Clear();
        _wheelDied.Disconnect();
        _finishReached.Disconnect();
        OnProgressChanged.Clear();
        OnGameFinished.Clear();
        HideParticles.Clear();
    }};
};

} // namespace game
