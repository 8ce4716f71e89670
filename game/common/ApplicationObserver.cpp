/*
 * Drives the static events from the engine's callbacks. Update raises MonoUpdate first, then
 * checks the lock, then samples button 0 through SetIsPreset and raises Clicked with the stored
 * result. A MonoUpdate handler therefore still sees the last sampled press state, and a lock it
 * sets takes effect in the same frame.
 */
#include "game/common/ApplicationObserver.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace game {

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
    _instance = this;
    // The instance is already recorded, so the sequence can use Instance().
    if (_startup)
        _startup();
}

void ApplicationObserver::SetStartup(void (*sequence)()) {
    _startup = sequence;
}

void ApplicationObserver::Update() {
    MonoUpdate.Raise(engine::Time::deltaTime());
    // While locked, the press state keeps its last value.
    if (LockInput)
        return;
    SetIsPreset(engine::Input::GetMouseButton(0));
    Clicked.Raise(_isPreset);
}

void ApplicationObserver::FixedUpdate() {
    MonoFixedUpdate.Raise(engine::Time::fixedDeltaTime());
}

void ApplicationObserver::OnDestroy() {
    // A newer observer may have replaced this one; its record must stay.
    if (_instance.Get() == this)
        _instance = engine::Ref<ApplicationObserver>();
}

} // namespace game
