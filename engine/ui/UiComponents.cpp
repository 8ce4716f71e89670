/*
 * Fills the component registry with the interface's classes in one call, pairing each with a name
 * string.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents() {
    // The names are written out, not taken from the classes: renaming a class leaves its
    // registered name as it was, while editing a string changes the name that data must use.
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Graphic>("Graphic");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<SnapScrollView>("SnapScrollView");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ShineEffect>("ShineEffect");
}

} // namespace engine
