#pragma once

namespace engine {

// Registers the interface's components with the component registry, so
// templates and scenes can name them: Canvas, CanvasGroup, RectTransform,
// Graphic (an invisible tap area), Image, Text, Slider, SnapScrollView,
// ShineEffect.
void RegisterUiComponents();

} // namespace engine
