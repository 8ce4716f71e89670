/*
 * Builds small canvases and elements in code for the interface tests and sends taps to them. The
 * factories for groups, images, texts and sliders go through MakeElement, which creates the object
 * with its rectangle and gives it a size and position before the specific component is added.
 * ToScreen and Tap link the two coordinate systems: elements are placed in canvas units, while
 * input is given in screen pixels.
 */
#include "tests/game/widgets/UiTestKit.h"

#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace ui_test {

void UseTestScreen() {
    Screen::SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
}

Canvas* MakeCanvas(const std::string& name, Transform* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>();
    return o->AddComponent<Canvas>();
}

GameObject* MakeElement(Transform& parent, const Vec2& centre, const Vec2& size, const std::string& name) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
    return o;
}

CanvasGroup* MakeGroup(Transform& parent, const std::string& name) {
    // The group has the size of the whole 1080 × 1920 canvas, so children placed from its centre
    // line up with the canvas centre.
    GameObject* o = MakeElement(parent, Vec2(0), Vec2(1080, 1920), name);
    return o->AddComponent<CanvasGroup>();
}

Image* MakeImage(Transform& parent, const Vec2& centre, const Vec2& size, const std::string& name) {
    return MakeElement(parent, centre, size, name)->AddComponent<Image>();
}

Text* MakeText(Transform& parent, const std::string& name) {
    return MakeElement(parent, Vec2(0), Vec2(600, 120), name)->AddComponent<Text>();
}

Slider* MakeSlider(Transform& parent, const std::string& name) {
    GameObject* o = MakeElement(parent, Vec2(0), Vec2(800, 60), name);
    return o->AddComponent<Slider>();
}

Vec2 ToScreen(const Vec2& centre) {
    // The factor is 540 / 1080 = 0.5, so the canvas point (400, 800) becomes (270 + 200, 480 +
    // 400) = (470, 880).
    const float scale = static_cast<float>(SCREEN_WIDTH) / 1080.0f;
    return SCREEN_CENTRE + centre * scale;
}

void Tap(const Vec2& screen) {
    ScriptedInput::Press(screen);
    // A frame must pass between press and release, or the sampled input would not see the pointer
    // down.
    World::Step(1.0 / 60.0);
    ScriptedInput::Release();
    World::Step(1.0 / 60.0);
}

} // namespace ui_test
