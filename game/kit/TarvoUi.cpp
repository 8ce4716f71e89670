/*
 * Creates the kit's interface elements as scene objects and keeps no state of its own. MakeRect
 * and Fill add a placed child, MakeImage and MakeText put a graphic on an existing rectangle, and
 * MakeCross and MakeDisc combine these. A rectangle needs its size before text, a cross or a disc
 * goes on it, because those read it once while building. The graphics ignore pointers, so a
 * control must bring its own hit area.
 */
#include "game/kit/TarvoUi.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {
constexpr float FIT_SLACK = 0.98f;
} // namespace

engine::GameObject* TarvoUi::MakeCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    engine::SceneManager::DontDestroyOnLoad(root);
    return root;
}

// Both anchors are the same point, so `size` is the element's own size and a resized parent moves
// it without stretching it. Anchor {0.5, 1} with no offset centres it on the parent's top edge.
engine::RectTransform* TarvoUi::MakeRect(engine::Transform& parent, const std::string& name,
                                         const engine::Vec2& anchor, const engine::Vec2& offset,
                                         const engine::Vec2& size) {
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

engine::RectTransform* TarvoUi::Fill(engine::Transform& parent, const std::string& name, float inset) {
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size is relative to the parent: an inset of 10 gives -20, so a
    // 200 wide parent holds a 180 wide child.
    rect->SetSizeDelta({-2 * inset, -2 * inset});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

engine::Image* TarvoUi::MakeImage(engine::RectTransform& rect, const engine::Color& colour,
                                  engine::ImageShape shape, float radius) {
    auto* image = rect.GetGameObject().AddComponent<engine::Image>();
    image->color = colour;
    image->shape = shape;
    image->cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

engine::Text* TarvoUi::MakeText(engine::RectTransform& rect, const std::string& text, float fontSize,
                                const engine::Color& colour) {
    auto* label = rect.GetGameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->color = colour;
    label->raycastTarget = false;
    // Comes last, since the measurement depends on both the text and the font size.
    FitText(*label);
    return label;
}

// Only ever shrinks, so a label given shorter text later keeps its reduced size. Does nothing for
// a label without a rectangle.
void TarvoUi::FitText(engine::Text& label) {
    const engine::RectTransform* rect = label.rectTransform();
    if (!rect)
        return;
    const float room = rect->rect().width;
    // Measured with the font at the pixel size it is drawn at; whole pixels
    // and hinting make a shrunk run a little wider than its share, hence the slack.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const float width = label.preferredWidth();
        // A rectangle without width leaves the font alone instead of scaling it to zero. Past this
        // test the width is above zero, so the division holds.
        if (room <= 0 || width <= room)
            return;
        // For 1000 units of text in 820 of room the factor is 0.82 * 0.98, about 0.80, and a 66
        // font becomes about 53. The next pass measures the result.
        label.fontSize *= room / width * FIT_SLACK;
    }
}

void TarvoUi::MakeCross(engine::RectTransform& rect, const engine::Color& colour, float thickness) {
    // Only the width counts. Turned by 45 degrees, a bar 40 long reaches about 28 units across and
    // down, plus a little for its thickness.
    const float length = rect.size().x;
    for (const float angle : {45.0f, -45.0f}) {
        engine::RectTransform* bar =
            MakeRect(rect.GetTransform(), "Bar", {0.5f, 0.5f}, {0, 0}, {length, thickness});
        bar->GetTransform().SetLocalEulerAngles({0, 0, angle});
        MakeImage(*bar, colour, engine::ImageShape::RoundedRect, thickness * 0.5f);
    }
}

engine::Image* TarvoUi::MakeDisc(engine::RectTransform& rect, const engine::Color& colour) {
    const engine::Vec2 size = rect.size();
    // As large as the face but 6 units lower, so only a crescent shows beneath it.
    engine::RectTransform* shadow = MakeRect(rect.GetTransform(), "Shadow", {0.5f, 0.5f}, {0, -6}, size);
    MakeImage(*shadow, {0, 0, 0, 0.3f}, engine::ImageShape::Circle);
    engine::RectTransform* face = MakeRect(rect.GetTransform(), "Face", {0.5f, 0.5f}, {0, 0}, size);
    // Returns the face, so a caller that recolours the disc leaves the shadow as it is.
    return MakeImage(*face, colour, engine::ImageShape::Circle);
}

engine::Vec2 TarvoUi::ScreenCentre(const engine::RectTransform& rect) {
    engine::Vec3 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre wherever the pivot
    // lies.
    return engine::Vec2(corners[0] + corners[2]) * 0.5f;
}

// 0xFFC83D gives 255, 200 and 61, or about 1.0, 0.78 and 0.24. Bits above the lowest 24 are
// ignored; opacity comes from `alpha` alone.
engine::Color TarvoUi::Hex(std::uint32_t rgb, float alpha) {
    const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xff) / 255.0f; };
    return {channel(16), channel(8), channel(0), alpha};
}

} // namespace game
