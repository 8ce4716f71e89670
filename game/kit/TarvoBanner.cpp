/*
 * Builds the banner strip in code: Create makes a root canvas, hangs one strip on its bottom edge
 * and parents the icon, the texts and the call to action to that strip. Nothing here runs per
 * frame, so the content is settled once Create returns. Children lie over each other in the order
 * they are made, later ones on top, so the order of the calls is part of the picture.
 */
#include "game/kit/TarvoBanner.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoUi.h"

namespace game {
namespace {
const engine::Color STRIP{1, 1, 1, 1};
const engine::Color EDGE = TarvoUi::Hex(0xD9D5E6);
const engine::Color INK = TarvoUi::Hex(0x221B3F);
const engine::Color MUTED = TarvoUi::Hex(0x7C7596);
const engine::Color ICON = TarvoUi::Hex(0x6C4DF6);
const engine::Color GOLD = TarvoUi::Hex(0xFFD23F);
const engine::Color GREEN = TarvoUi::Hex(0x3DDC84);
} // namespace

TarvoBanner* TarvoBanner::Create() {
    engine::GameObject* root = TarvoUi::MakeCanvas("#TarvoBanner", Tarvo::BANNER_SORTING_ORDER);
    auto* banner = root->AddComponent<TarvoBanner>();

    engine::GameObject* stripObject = engine::GameObject::Create("Strip", &root->transform());
    auto* strip = stripObject->AddComponent<engine::RectTransform>();
    // Anchored to both bottom corners with a size delta of 0 across, the strip is as wide as its
    // parent. The pivot on its bottom edge makes HEIGHT grow upwards from the edge of the screen.
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetSizeDelta({0, HEIGHT});
    strip->SetAnchoredPosition({0, 0});
    // Taps on the strip belong to the ad, not to the page below it.
    TarvoUi::MakeImage(*strip, STRIP)->raycastTarget = true;
    engine::Transform& s = strip->GetTransform();

    engine::GameObject* edgeObject = engine::GameObject::Create("Edge", &s);
    auto* edge = edgeObject->AddComponent<engine::RectTransform>();
    edge->SetAnchors({0, 1}, {1, 1});
    // The pivot on the top edge keeps this 4-unit line inside the strip, so it does not add to
    // HEIGHT.
    edge->SetPivot({0.5f, 1});
    edge->SetSizeDelta({0, 4});
    edge->SetAnchoredPosition({0, 0});
    TarvoUi::MakeImage(*edge, EDGE);

    engine::RectTransform* icon = TarvoUi::MakeRect(s, "Icon", {0, 0.5f}, {100, 0}, {112, 112});
    TarvoUi::MakeImage(*icon, ICON, engine::ImageShape::RoundedRect, 26);
    TarvoUi::MakeImage(*TarvoUi::Fill(icon->GetTransform(), "Tyre", 18), INK, engine::ImageShape::Circle);
    TarvoUi::MakeImage(*TarvoUi::Fill(icon->GetTransform(), "Rim", 32), TarvoUi::Hex(0xECE8FF),
                       engine::ImageShape::Circle);
    TarvoUi::MakeImage(*TarvoUi::Fill(icon->GetTransform(), "Hub", 44), GOLD, engine::ImageShape::Circle);

    engine::RectTransform* tag = TarvoUi::MakeRect(s, "AdTag", {0, 0.5f}, {220, -28}, {56, 32});
    TarvoUi::MakeImage(*tag, GOLD, engine::ImageShape::RoundedRect, 8);
    TarvoUi::MakeText(*TarvoUi::Fill(tag->GetTransform(), "Label"), "AD", 20, INK);

    engine::RectTransform* title = TarvoUi::MakeRect(s, "Title", {0, 0.5f}, {490, 24}, {600, 56});
    engine::Text* titleText = TarvoUi::MakeText(*title, "Crush more, roll further", 42, INK);
    titleText->alignment = engine::TextAnchor::MiddleLeft;
    // Both texts are 600 wide, so going from 490 to 564 moves the left edge 74 units right, clear
    // of the AD tag on the same row.
    engine::RectTransform* sub = TarvoUi::MakeRect(s, "Subline", {0, 0.5f}, {564, -28}, {600, 44});
    engine::Text* subText = TarvoUi::MakeText(*sub, "Offline test banner", 32, MUTED);
    subText->alignment = engine::TextAnchor::MiddleLeft;

    engine::RectTransform* cta = TarvoUi::MakeRect(s, "Cta", {1, 0.5f}, {-150, 0}, {220, 88});
    // A radius of 44 is half the height of 88, which rounds the ends into half circles.
    TarvoUi::MakeImage(*cta, GREEN, engine::ImageShape::RoundedRect, 44);
    TarvoUi::MakeText(*TarvoUi::Fill(cta->GetTransform(), "Label"), "OPEN", 38, {1, 1, 1, 1});
    return banner;
}

} // namespace game
