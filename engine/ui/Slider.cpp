#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& b) {
    b.Field("value", &Slider::_value)
        .Field("fillRect", &Slider::_fillRect)
        .Field("handleRect", &Slider::_handleRect);
}

void Slider::Awake() {
    _value = std::clamp(_value, 0.0f, 1.0f);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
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

void Slider::UpdateVisuals() {
    if (RectTransform* fill = _fillRect.Get())
        fill->SetAnchors(Vec2(0, 0), Vec2(_value, 1));
    if (RectTransform* handle = _handleRect.Get())
        handle->SetAnchors(Vec2(_value, 0), Vec2(_value, 1));
}

} // namespace engine
