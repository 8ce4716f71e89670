/*
 * Keeps a value in 0 to 1 and shows it through the anchors of two optional elements. Presses and
 * drags go through Follow to SetValue, which moves the visuals and then notifies; Awake and
 * SetValueWithoutNotify move them silently.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& b) {
    b.Field("value", &Slider::_value)
        .Field("fillRect", &Slider::_fillRect)
        .Field("handleRect", &Slider::_handleRect)
        .Field("interactable", &Slider::interactable);
}

void Slider::Awake() {
    _value = std::clamp(_value, 0.0f, 1.0f);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    // A drag held past an end clamps to the same value, so listeners are not called again.
    if (v == _value)
        return;
    _value = v;
    UpdateVisuals();
    onValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = std::clamp(value, 0.0f, 1.0f);
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = Ref<RectTransform>(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handleRect = Ref<RectTransform>(handle);
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& data) {
    Follow(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    Follow(data.position);
}

void Slider::Follow(const Vec2& screenPoint) {
    const auto* rect = GetComponent<RectTransform>();
    if (!interactable || !rect)
        return;
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    const float left = corners[0].x;
    const float width = corners[2].x - left;
    // With left at 100 and a width of 200, a pointer at 150 gives 0.25; points beyond the ends are
    // clamped by SetValue.
    if (width > 0)
        SetValue((screenPoint.x - left) / width);
}

void Slider::UpdateVisuals() {
    if (RectTransform* fill = _fillRect.Get())
        fill->SetAnchors(Vec2(0, 0), Vec2(_value, 1));
    // Equal x anchors take no width from the parent, so the handle's sizeDelta alone sets it.
    if (RectTransform* handle = _handleRect.Get())
        handle->SetAnchors(Vec2(_value, 0), Vec2(_value, 1));
}

} // namespace engine
