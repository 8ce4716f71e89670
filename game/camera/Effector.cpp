/*
 * Tints one material and shows one object for `_duration` seconds. Each static call finds the
 * recorded instance, sets the colour for its case and then hands over to ShowEffect, which runs
 * Flash as a routine. The handle `_flash` lets a later request stop that routine. Without an
 * instance the request is dropped along with its callback.
 */
#include "game/camera/Effector.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace game {

void Effector::Describe(engine::TypeBuilder<Effector>& type) {
    type.Field("_boostEffectColor", &Effector::_boostEffectColor);
    type.Field("_victoryEffectColor", &Effector::_victoryEffectColor);
    type.Field("_defeatEfectColor", &Effector::_defeatEfectColor);
    type.Field("_duration", &Effector::_duration);
    type.Field("_effect", &Effector::_effect);
    type.Field("_material", &Effector::_material);
}

void Effector::SetParts(engine::GameObject* effect, std::shared_ptr<engine::Material> material,
                        float duration) {
    _effect = effect;
    _material = std::move(material);
    _duration = duration;
}

void Effector::SetColors(const engine::Color& boost, const engine::Color& victory,
                         const engine::Color& defeat) {
    _boostEffectColor = boost;
    _victoryEffectColor = victory;
    _defeatEfectColor = defeat;
}

void Effector::Awake() {
    _instance = this;
}

void Effector::SetMaterialColor(const engine::Color& color) {
    if (_material)
        _material->SetColor("_Color", color);
    else
        engine::Log::Info("_material not set");
}

void Effector::ShowEffect(std::function<void()> onComplete) {
    _flash.Stop();
    // On an inactive component no routine starts and onComplete is not called.
    if (!isActiveAndEnabled())
        return;
    _flash = engine::Routines::Start(*this, Flash(std::move(onComplete)));
}

// The callback is taken by value so that the coroutine frame owns it across the wait; a reference
// would dangle once ShowEffect returns.
engine::Routine Effector::Flash(std::function<void()> onComplete) {
    if (_effect)
        _effect->SetActive(true);
    co_await engine::WaitForSeconds{_duration};
    // Hiding comes before the callback, so a callback that shows the object again is not undone.
    if (_effect)
        _effect->SetActive(false);
    if (onComplete)
        onComplete();
}

void Effector::ShowBoostEffect(std::function<void()> onComplete) {
    if (Effector* self = Instance()) {
        self->SetMaterialColor(self->_boostEffectColor);
        self->ShowEffect(std::move(onComplete));
    }
}

void Effector::ShowFinishEffect(std::function<void()> onComplete) {
    if (Effector* self = Instance()) {
        self->SetMaterialColor(self->_victoryEffectColor);
        self->ShowEffect(std::move(onComplete));
    }
}

void Effector::ShowDefeatEffect(std::function<void()> onComplete) {
    if (Effector* self = Instance()) {
        self->SetMaterialColor(self->_defeatEfectColor);
        self->ShowEffect(std::move(onComplete));
    }
}

} // namespace game
