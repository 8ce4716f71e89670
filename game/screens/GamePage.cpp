#include "game/screens/GamePage.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/app/GameController.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/LevelGenerator.h"
#include "game/widgets/TapAndReleaseAnimator.h"
#include "game/widgets/UITextController.h"
#include "game/widgets/buttons/ButtonScript.h"

#include <glm/geometric.hpp>
#include <utility>

namespace game {
namespace {

constexpr float CREATION_GUARD_SECONDS = 0.5f;
constexpr float FACE_SECONDS = 0.2f;
// The camera counts as at rest once it has moved slower than this (units per
// second) for CAMERA_STILL_SECONDS; the title's controls wait for that, but
// never longer than CAMERA_WAIT_SECONDS, so a camera that keeps drifting
// cannot hold the player up.
constexpr float CAMERA_REST_SPEED = 1.0f;
constexpr float CAMERA_STILL_SECONDS = 0.1f;
constexpr float CAMERA_WAIT_SECONDS = 3.0f;

// Scales a group to `scale` and, at the same time, fades it to `alpha`. (A
// page whose scene data lacks a group still runs the callbacks of these
// animations, so that a close always completes and the next page opens.)
engine::Sequence ScaleAndFade(engine::CanvasGroup& group, float scale, float alpha) {
    return engine::Sequence::Create()
        .Append(engine::Tweens::Scale(group.GetTransform(), scale, FACE_SECONDS))
        .Join(engine::Tweens::Fade(group, alpha, FACE_SECONDS));
}

} // namespace

void GamePage::Awake() {
    _isNeedWait = true;
    engine::Routines::Start(*this, WaitAfterCreation());
    _bonusLevelSpawned = engine::Connect(LevelGenerator::IsBonusLevelSpawned, [this](bool isBonusLevel) {
        IsBonusLevelSpawnedEvent(isBonusLevel);
    });
}

void GamePage::OnDestroy() {
    _bonusLevelSpawned.Disconnect();
}

engine::Routine GamePage::WaitAfterCreation() {
    co_await engine::WaitForSeconds{CREATION_GUARD_SECONDS};
    _isNeedWait = false;
    // A game launched straight into a bonus level laid it during the guard.
    if (LevelGenerator::IsBonusLevel())
        IsBonusLevelSpawnedEvent(true);
}

void GamePage::Open() {
    ShowHint(true);
    _startGameClicked = false;
    UITextController::GamePageOpen();
    if (GameController::IsGameStarted()) {
        OpenWithStartedGame();
        return;
    }
    // The title's controls wait, hidden, until the title is in and the view has settled.
    for (ButtonScript* control : {_startButton, _shopButton, _garageButton})
        if (control)
            control->Hide(false);
    _bringInControls.Stop();
    ShowLogo([this] { _bringInControls = engine::Routines::Start(*this, BringInControls()); });
    if (_gameInfoRoot)
        _gameInfoRoot->GetGameObject().SetActive(false);
}

engine::Routine GamePage::BringInControls() {
    float waited = 0;
    float still = 0;
    const engine::Camera* camera = engine::Camera::main();
    engine::Vec3 last = camera ? camera->GetTransform().position() : engine::Vec3(0);
    while (camera && still < CAMERA_STILL_SECONDS && waited < CAMERA_WAIT_SECONDS) {
        co_await engine::NextFrame{};
        camera = engine::Camera::main();
        if (!camera)
            break;
        const float seconds = engine::Time::deltaTime();
        const engine::Vec3 now = camera->GetTransform().position();
        still = glm::length(now - last) <= CAMERA_REST_SPEED * seconds ? still + seconds : 0;
        waited += seconds;
        last = now;
    }
    for (ButtonScript* control : {_startButton, _shopButton, _garageButton})
        if (control)
            control->AppearAnimated();
}

void GamePage::OpenWithStartedGame() {
    ApplicationObserver::LockInput = false;
    if (_logo)
        _logo->GetGameObject().SetActive(false);
    if (_gameInfoRoot) {
        _gameInfoRoot->SetAlpha(1);
        _gameInfoRoot->GetTransform().SetLocalScale(engine::Vec3(1));
        _gameInfoRoot->GetGameObject().SetActive(true);
    }
}

void GamePage::ShowLogo(std::function<void()> onComplete) {
    if (!_logo) {
        if (onComplete)
            onComplete();
        return;
    }
    _logo->GetGameObject().SetActive(true);
    // Not kept in _sequence: showing the title never cuts a hide short.
    ScaleAndFade(*_logo, 1, 1).SetTarget(*this).OnComplete(std::move(onComplete));
}

void GamePage::HideLogo(std::function<void()> onComplete) {
    _sequence.Kill();
    if (!_logo) {
        if (onComplete)
            onComplete();
        return;
    }
    _afterSequence = std::move(onComplete);
    _sequence = ScaleAndFade(*_logo, 0, 0).SetTarget(*this).OnComplete([this] {
        RunAfterSequence();
        _logo->GetGameObject().SetActive(false);
    });
}

void GamePage::ShowInfoRoot(std::function<void()> onComplete) {
    if (!_gameInfoRoot) {
        if (onComplete)
            onComplete();
        return;
    }
    _gameInfoRoot->GetGameObject().SetActive(true);
    _gameInfoRoot->SetAlpha(0);
    _sequence.Kill();
    _sequence = ScaleAndFade(*_gameInfoRoot, 1, 1).SetTarget(*this).OnComplete(std::move(onComplete));
}

void GamePage::HideInfoRoot(std::function<void()> onComplete) {
    _sequence.Kill();
    if (!_gameInfoRoot) {
        if (onComplete)
            onComplete();
        return;
    }
    _afterSequence = std::move(onComplete);
    _sequence = ScaleAndFade(*_gameInfoRoot, 0, 0).SetTarget(*this).OnComplete([this] {
        RunAfterSequence();
        _gameInfoRoot->GetGameObject().SetActive(false);
    });
}

void GamePage::RunAfterSequence() {
    // Moved out first: the callback may start another hide, which sets a new one.
    const std::function<void()> callback = std::exchange(_afterSequence, nullptr);
    if (callback)
        callback();
}

void GamePage::OnStartGameClicked() {
    if (_isNeedWait || _startGameClicked)
        return;
    // Only a start control that has fully come in starts play.
    if (_startButton && !_startButton->IsEnabled())
        return;
    _startGameClicked = true;
    if (GameController::IsGameStarted())
        return;
    GameController::StartGameplay();
    ShowHint(false);
    ApplicationObserver::LockInput = false;
    HideLogo([this] { ShowInfoRoot(); });
}

void GamePage::CloseAnimation() {
    if (GameController::IsGameStarted())
        HideInfoRoot([this] { Close(); });
    else
        HideLogo([this] { Close(); });
}

void GamePage::Close() {
    _bringInControls.Stop();
    IsBonusLevelSpawnedEvent(false);
    ShowHint(false);
    ApplicationObserver::LockInput = true;
    BasePage::Close();
}

void GamePage::IsBonusLevelSpawnedEvent(bool isBonusLevel) {
    if (_isNeedWait)
        return;
    if (_topPanelDefault)
        _topPanelDefault->SetActive(!isBonusLevel);
    if (_levelIndicatorDefault)
        _levelIndicatorDefault->SetActive(!isBonusLevel);
}

void GamePage::ShowHint(bool show) {
    if (_tapAndReleaseAnimator)
        _tapAndReleaseAnimator->Show(show);
}

void GamePage::Describe(engine::TypeBuilder<GamePage>& type) {
    type.template Inherit<BasePage>()
        .Field("_topPanelDefault", &GamePage::_topPanelDefault)
        .Field("_levelIndicatorDefault", &GamePage::_levelIndicatorDefault)
        .Field("_tapAndReleaseAnimator", &GamePage::_tapAndReleaseAnimator)
        .Field("_logo", &GamePage::_logo)
        .Field("_gameInfoRoot", &GamePage::_gameInfoRoot)
        .Field("_startButton", &GamePage::_startButton)
        .Field("_shopButton", &GamePage::_shopButton)
        .Field("_garageButton", &GamePage::_garageButton);
}

} // namespace game
