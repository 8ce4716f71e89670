#include "game/common/ApplicationObserver.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/ads/Advertisment.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/app/GameController.h"
#include "game/app/PlayerProgressManager.h"
#include "game/objects/colors/BallToyCashConfigs.h"
#include "game/objects/colors/PasteConfigCash.h"
#include "game/pool/PoolObjects.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/widgets/buttons/ButtonStates.h"

namespace game {
namespace {
constexpr int TARGET_FRAME_RATE = 60;
// Room for the busiest screens' animations at once, so play never grows the pools.
constexpr int TWEENS_CAPACITY = 125;
constexpr int SEQUENCES_CAPACITY = 40;
} // namespace

void ApplicationObserver::SetIsPreset(bool value) {
    if (value == _isPreset)
        return;
    // Handlers still read the old state: the change is announced before it is stored.
    IsClickedChanged.Raise();
    _isPreset = value;
}

void ApplicationObserver::ChangeVisibleUI() {
    ApplicationObserver* observer = Instance();
    engine::Canvas* canvas = observer ? observer->_mainCanves : nullptr;
    if (!canvas) {
        engine::Log::Error("ApplicationObserver: there is no main canvas to show or hide");
        return;
    }
    canvas->SetEnabled(!canvas->enabled());
}

void ApplicationObserver::Describe(engine::TypeBuilder<ApplicationObserver>& type) {
    type.Field("_mainCanves", &ApplicationObserver::_mainCanves);
}

void ApplicationObserver::Awake() {
    RunStartupSequence(*this);
}

// The game's static subsystems start here, in one fixed order, before any
// level exists: the game controller builds the first level only once the
// whole scene has been created.
void ApplicationObserver::RunStartupSequence(ApplicationObserver& observer) {
    _instance = &observer;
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
    // Keys are earned in play, so the count the player held survives a restart.
    ChestRoomController::Load();
    GameController::Init();
    Advertisment::Init();
}

void ApplicationObserver::Update() {
    MonoUpdate.Raise(engine::Time::deltaTime());
    if (LockInput)
        return;
    SetIsPreset(engine::Input::GetMouseButton(0));
    Clicked.Raise(_isPreset);
}

void ApplicationObserver::FixedUpdate() {
    MonoFixedUpdate.Raise(engine::Time::fixedDeltaTime());
}

void ApplicationObserver::OnDestroy() {
    if (_instance.Get() == this)
        _instance = engine::Ref<ApplicationObserver>();
}

} // namespace game
