/*
 * Turns slider and button input into calls on the game flow, the crystal and key counters and the
 * store. The panel's visibility follows the flow's start and stop events, so a handler that ends
 * play, such as Victory or a restart, hides the panel through GameStopped rather than directly.
 * Scene references may be null, and each is tested before use.
 */
#include "game/app/DebugController.h"

#include "engine/app/Application.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"

#include <fmt/format.h>

namespace game {
namespace {
// Enough for a look or two of the garage.
constexpr int DEBUG_CRYSTALS = 500;
} // namespace

void DebugController::Describe(engine::TypeBuilder<DebugController>& type) {
    type.Field("_Canvas", &DebugController::_Canvas)
        .Field("_Progress", &DebugController::_Progress)
        .Field("_AddGemButton", &DebugController::_AddGemButton)
        .Field("_NextBonusButton", &DebugController::_NextBonusButton)
        .Field("_AddGemCountButton", &DebugController::_AddGemCountButton)
        .Field("_AddKeyButton", &DebugController::_AddKeyButton)
        .Field("_RenderScaleCaption", &DebugController::_RenderScaleCaption);
}

void DebugController::Awake() {
    if (_Progress) {
        // Set before the handler is connected, so this first reset cannot reach ChangeProgress.
        _Progress->SetValue(0);
        _progressChanged =
            engine::Connect(_Progress->onValueChanged, [this](float value) { ChangeProgress(value); });
    }
    if (_Canvas)
        _Canvas->SetEnabled(false);
    _gameStarted = engine::Connect(GameController::GameStarted, [this] { GameStarted(); });
    _gameStopped = engine::Connect(GameController::GameStopped, [this] { GameStopped(); });
}

void DebugController::Update() {
    ShowRenderScale();
}

// Runs every frame but builds the text only when the scale differs from the last one shown;
// _shownScale starts at -1, so the first real scale is written. A fixed scale of 0.75 reads "SCALE
// 0.75 FIXED".
void DebugController::ShowRenderScale() {
    const float scale = engine::Renderer::renderScale();
    if (!_RenderScaleCaption || scale == _shownScale)
        return;
    _shownScale = scale;
    _RenderScaleCaption->SetText(
        fmt::format("SCALE {:.2f}{}", scale, engine::Renderer::renderScaleIsDynamic() ? "" : " FIXED"));
}

// The two flow events are static and outlive this component, and the handlers capture this, so
// they are cut here.
void DebugController::OnDestroy() {
    _progressChanged.Disconnect();
    _gameStarted.Disconnect();
    _gameStopped.Disconnect();
}

void DebugController::GameStarted() {
    // Each attempt's slider starts from 0, whatever the last drag left.
    if (_Progress)
        _Progress->SetValue(0);
    if (_NextBonusButton)
        _NextBonusButton->GetGameObject().SetActive(true);
    if (_AddKeyButton)
        _AddKeyButton->SetActive(true);
    if (_AddGemButton)
        _AddGemButton->SetActive(false);
    if (_Canvas)
        _Canvas->SetEnabled(true);
}

void DebugController::GameStopped() {
    if (_Canvas)
        _Canvas->SetEnabled(false);
    if (_AddGemButton)
        _AddGemButton->SetActive(false);
}

void DebugController::ChangeProgress(float value) {
    Progress(value);
}

void DebugController::Progress(float value) {
    // The panel drives play only: a drag that goes on after the level was won
    // and the panel hidden (or the reset to 0 as it hides) reaches nothing.
    if (GameController::IsGameStarted())
        GameController::SetProgress(value);
}

// Works even while play is stopped; on a level already won, GameFinished returns early.
void DebugController::Victory() {
    GameController::GameFinished();
}

void DebugController::AddCrystals() {
    PlayerData::AddCrystals(DEBUG_CRYSTALS);
}

// Counts the crystal as picked up in this run, so a restart drops it, whereas AddCrystals goes
// straight to the balance.
void DebugController::AddGem() {
    CrystalPickaper::SetCountGemsPickaped(CrystalPickaper::CountGemsPickaped() + 1);
    if (_AddGemCountButton)
        _AddGemCountButton->SetText(fmt::format("+1 gem[{0}/{1}]", CrystalPickaper::CountGemsPickaped(),
                                                PlayerData::CountСrystals()));
}

void DebugController::AddKey() {
    ChestRoomController::AddKey();
}

// Replays the current level; play stops, so the panel hides until the next start.
void DebugController::SetNextLevelBonus() {
    GameController::RestartLevel();
}

void DebugController::ResetData() {
    // The emptied store is saved before the quit is requested, so the deletion does not rely on
    // shutdown.
    engine::PlayerStorage::DeleteAll();
    engine::PlayerStorage::Save();
    engine::Log::Info("DebugController: every stored value was deleted; the game quits");
    engine::Application::Quit(0);
}

} // namespace game
