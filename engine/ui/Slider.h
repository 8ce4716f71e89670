#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// A bar showing a value from 0 to 1 (level progress): the fill element
// stretches from the left edge of its parent to `value` of its width, and an
// optional handle sits at `value`. Setting the value raises
// `onValueChanged` when it changes. An interactable slider also follows the
// finger: a press or a drag on it sets the value from where the pointer is
// along its width.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    // Whether presses and drags set the value (off: a display only).
    bool interactable = false;

    float value() const { return _value; }
    // Clamped to [0, 1]; moves the fill and the handle.
    void SetValue(float value);
    // Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float value);

    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    static void Describe(TypeBuilder<Slider>& b);

protected:
    void Awake() override;

private:
    void UpdateVisuals();
    // Sets the value from a screen point along the slider's width.
    void Follow(const Vec2& screenPoint);

    float _value = 0;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

} // namespace engine
