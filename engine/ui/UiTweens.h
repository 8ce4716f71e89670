#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

// Tween shortcuts for the interface, on the tween machinery. Each tween
// targets the component it animates, so it dies quietly once that component
// is freed. Scale and rotation of elements use the transform shortcuts.
namespace Tweens {

// Opacity of a canvas group.
Tween Fade(CanvasGroup& group, float alpha, float duration);
// Alpha of an image's or label's colour; the other channels are left free.
Tween Fade(Graphic& graphic, float alpha, float duration);
// The whole colour of an image or label.
Tween ToColor(Graphic& graphic, const Color& end, float duration);
// Fill fraction of a filled image.
Tween FillAmount(Image& image, float end, float duration);
// Value of a slider (raising its change event as it goes).
Tween Value(Slider& slider, float end, float duration);
// Anchored position of an element, both axes or one.
Tween AnchorPos(RectTransform& rect, const Vec2& end, float duration);
Tween AnchorPosX(RectTransform& rect, float end, float duration);
Tween AnchorPosY(RectTransform& rect, float end, float duration);
// Size of an element beyond its anchors.
Tween SizeDelta(RectTransform& rect, const Vec2& end, float duration);

} // namespace Tweens
} // namespace engine
