#include "game/app/StartupSequence.h"

#include "engine/core/Time.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/Advertisment.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/app/GameController.h"
#include "game/app/PlayerProgressManager.h"
#include "game/common/ApplicationObserver.h"
#include "game/objects/colors/BallToyCashConfigs.h"
#include "game/objects/colors/PasteConfigCash.h"
#include "game/pool/PoolObjects.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/progress/WheelGarage.h"
#include "game/widgets/buttons/ButtonStates.h"

namespace game {
namespace {
constexpr int TARGET_FRAME_RATE = 60;
// Room for the busiest screens' animations at once, so play never grows the pools.
constexpr int TWEENS_CAPACITY = 125;
constexpr int SEQUENCES_CAPACITY = 40;
} // namespace

void StartupSequence::Install() {
    ApplicationObserver::SetStartup(&StartupSequence::Run);
}

void StartupSequence::Run() {
    // Every value the holders load is written back: one save for all of them.
    engine::PlayerStorage::Transaction startUp;
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    PlayerProgressManager::Init();
    engine::TweenManager::SetTweensCapacity(TWEENS_CAPACITY, SEQUENCES_CAPACITY);
    BallToyCashConfigs::Init();
    PasteConfigCash::Init();
    PoolObjects::Instance()->Init();
    ButtonStates::Init();
    AnalyticsEvents::Init();
    RewardManager::Init();
    PlayerData::Init();
    WheelGarage::Init();
    // Keys are earned in play, so the count the player held survives a restart.
    ChestRoomController::Load();
    GameController::Init();
    Advertisment::Init();
}

} // namespace game
