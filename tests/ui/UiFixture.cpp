/*
 * Creates the objects interface tests lay out: MakeImage and MakeText go through MakeElement,
 * which parents the object and sets its rectangle, and then add their own component.
 */
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace testing_support {

Canvas* Ui::MakeCanvas(int sortingOrder, const std::string& name) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<RectTransform>();
    Canvas* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

GameObject* Ui::MakeElement(Transform& parent, const Vec2& centre, const Vec2& size,
                            const std::string& name) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* rt = o->AddComponent<RectTransform>();
    // These two stand for size and centre only while the anchors are a point at the parent's
    // centre and the pivot is in the middle; a test that changes either changes what they mean.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return o;
}

Image* Ui::MakeImage(Transform& parent, const Vec2& centre, const Vec2& size, const Color& colour,
                     const std::string& name) {
    Image* image = MakeElement(parent, centre, size, name)->AddComponent<Image>();
    image->color = colour;
    return image;
}

Text* Ui::MakeText(Transform& parent, const Vec2& centre, const Vec2& size, const std::string& text,
                   float fontSize) {
    Text* label = MakeElement(parent, centre, size, "Text")->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    return label;
}

} // namespace testing_support
