/*
 * Turns the name of a click operation into a screen point where a tap would work. Controls finds
 * the buttons that name the operation, hidden ones included, and keeps them in _found. TapPoint
 * then judges them anew on every call, since visibility, enabled state and covering graphics can
 * change while a button lives. The first button that passes gives the point.
 */
#include "game/bot/PageControls.h"

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/widgets/buttons/ButtonScript.h"

#include <algorithm>

namespace game {
namespace {
// True when `object` is `ancestor` or lies below it.
bool IsWithin(const engine::GameObject& object, const engine::GameObject& ancestor) {
    return &object == &ancestor || object.transform().IsChildOf(ancestor.transform());
}

bool Names(const ButtonScript& control, std::string_view call) {
    return std::find(control.onClickCalls.begin(), control.onClickCalls.end(), call) !=
           control.onClickCalls.end();
}
} // namespace

// The remembered list is reused only while it is non-empty and every Ref in it still resolves; one
// destroyed button, or an earlier search that found none, causes a fresh search. The returned
// reference points into _found, so a later call that adds another operation may invalidate it.
const std::vector<engine::Ref<ButtonScript>>& PageControls::Controls(std::string_view call) {
    auto it = std::find_if(_found.begin(), _found.end(), [call](const Found& f) { return f.call == call; });
    if (it != _found.end() && !it->controls.empty() &&
        std::all_of(it->controls.begin(), it->controls.end(),
                    [](const auto& c) { return c.Get() != nullptr; }))
        return it->controls;
    if (it == _found.end())
        it = _found.insert(_found.end(), Found{std::string(call), {}});
    it->controls.clear();
    for (ButtonScript* control : engine::World::FindObjectsOfType<ButtonScript>(true))
        if (Names(*control, call))
            it->controls.emplace_back(control);
    return it->controls;
}

std::optional<engine::Vec2> PageControls::TapPoint(std::string_view call) {
    for (const engine::Ref<ButtonScript>& control : Controls(call))
        if (ButtonScript* c = control.Get())
            if (std::optional<engine::Vec2> point = TapPoint(*c))
                return point;
    return std::nullopt;
}

std::optional<engine::Vec2> PageControls::TapPoint(const ButtonScript& control) {
    if (!control.isActiveAndEnabled() || !control.IsEnabled())
        return std::nullopt;
    const engine::GameObject& object = control.GetGameObject();
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect)
        return std::nullopt;
    engine::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    // The mean of the corners is the centre even for a rotated rectangle: corner x values 100,
    // 100, 300 and 300 give 200.
    const engine::Vec2 centre = engine::Vec2(corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    bool interactable = false;
    const engine::Graphic* hit = engine::EventSystem::Raycast(centre, &interactable);
    // What a finger at the centre would touch: the control itself or a part of it.
    if (!hit || !interactable || !IsWithin(hit->GetGameObject(), object))
        return std::nullopt;
    return centre;
}

} // namespace game
