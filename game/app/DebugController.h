#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class GameObject;
class Slider;
class Text;
class Transform;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// The developer panel, on a canvas of its own that shows only while a level
// is played: a progress slider that drives the game flow's progress by hand
// (its end finishes the level), and buttons to win the level, add a crystal
// or a key, add 500 crystals to the balance, restart the level and wipe every stored value (the game then
// quits, and the next start is a first launch); beneath them, the scale the
// 3D scene is drawn at now. It is part of the game scene only when the game
// was started with --debug.
class DebugController : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<DebugController>& type);

    // Slider and button handlers.
    void ChangeProgress(float value);
    void Progress(float value);
    void Victory();
    void AddGem();
    void AddKey();
    // Adds a handful of crystals to the balance, stored at once, to try the garage with.
    void AddCrystals();
    void SetNextLevelBonus();
    void ResetData();

    // Scene data.
    engine::Canvas* _Canvas = nullptr;
    engine::Slider* _Progress = nullptr;
    engine::GameObject* _AddGemButton = nullptr;
    engine::Transform* _NextBonusButton = nullptr;
    engine::Text* _AddGemCountButton = nullptr;
    engine::GameObject* _AddKeyButton = nullptr;
    engine::Text* _RenderScaleCaption = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GameStarted();
    void GameStopped();
    // Writes the render scale into its caption when it changed.
    void ShowRenderScale();

    engine::ScopedConnection _progressChanged;
    engine::ScopedConnection _gameStarted;
    engine::ScopedConnection _gameStopped;
    float _shownScale = -1;
};

} // namespace game
