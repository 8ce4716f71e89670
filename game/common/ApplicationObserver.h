#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Canvas;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// The one component of the game scene that the engine drives on behalf of the
// whole game. When created it records itself and runs the game's start-up
// sequence (handed in by the game flow, which knows the subsystems; the frame
// sits below them all); afterwards it turns the engine's frame and fixed-step callbacks into
// the static tick events MonoUpdate and MonoFixedUpdate, samples the primary
// pointer's press state once per frame, and holds the global input lock that
// the screens set and clear. It lives as long as the game scene; its static
// events and flags outlive any one level.
class ApplicationObserver : public engine::Component {
public:
    // Every frame, with the frame's duration in seconds (scaled time).
    static inline engine::Event<float> MonoUpdate;
    // Every fixed physics step, with the step's duration in seconds.
    static inline engine::Event<float> MonoFixedUpdate;
    // Once per frame with the press state, unless input is locked.
    static inline engine::Event<bool> Clicked;
    // When the press state flips, raised before the new state is stored.
    static inline engine::Event<> IsClickedChanged;

    // While true, press sampling and Clicked stop (MonoUpdate goes on). No side effects.
    static inline bool LockInput = false;

    // Whether the primary pointer is held down, as sampled by the last unlocked frame.
    static bool IsPreset() { return _isPreset; }
    // A different value first raises IsClickedChanged, then is stored; the same value does nothing.
    static void SetIsPreset(bool value);

    // Toggles the enabled state of the main UI canvas.
    static void ChangeVisibleUI();

    // The observer of the game scene, or null when there is none.
    static ApplicationObserver* Instance() { return _instance.Get(); }

    static void Describe(engine::TypeBuilder<ApplicationObserver>& type);
    // The sequence Awake runs once the observer is recorded. The game flow sets
    // it when it registers its components; without one the observer only ticks.
    static void SetStartup(void (*sequence)());

    // Records the observer, then runs the start-up sequence.
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The main UI canvas (scene data).
    engine::Canvas* _mainCanves = nullptr;

private:
    static inline bool _isPreset = false;
    static inline engine::Ref<ApplicationObserver> _instance;
    static inline void (*_startup)() = nullptr;
    static inline engine::ResetHook _reset{[] {
        _startup = nullptr;
        LockInput = false;
        _isPreset = false;
        _instance = engine::Ref<ApplicationObserver>();
        MonoUpdate.Clear();
        MonoFixedUpdate.Clear();
        Clicked.Clear();
        IsClickedChanged.Clear();
    }};
};

} // namespace game
