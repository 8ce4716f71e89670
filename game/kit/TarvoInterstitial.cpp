/*
 * Builds the interstitial's advert and swaps its countdown for a close control when the time is
 * up. Show stores the countdown through Open's setup step, Build makes both controls in the same
 * corner with the close control hidden, and Tick redraws the countdown from shownSeconds until
 * OfferClose makes the swap. A tap on the close control then ends the overlay through Finish.
 */
#include "game/kit/TarvoInterstitial.h"

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/TarvoButton.h"
#include "game/kit/TarvoUi.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {
constexpr float CORNER_MARGIN = 110;
constexpr float CONTROL_SIZE = 124;

const engine::Color BACKDROP = TarvoUi::Hex(0x0E0B24, 0.96f);
const engine::Color CARD = TarvoUi::Hex(0x6C4DF6);
const engine::Color CARD_GLOW = TarvoUi::Hex(0x8F77FF);
const engine::Color INK = TarvoUi::Hex(0x221B3F);
const engine::Color GOLD = TarvoUi::Hex(0xFFD23F);
const engine::Color GREEN = TarvoUi::Hex(0x3DDC84);
const engine::Color WHITE{1, 1, 1, 1};

// The ad's picture: a wheel rolling over a field of crushed confetti.
void BuildArt(engine::Transform& card) {
    engine::RectTransform* glow = TarvoUi::MakeRect(card, "Glow", {0.5f, 0.5f}, {0, 250}, {700, 700});
    TarvoUi::MakeImage(*glow, CARD_GLOW, engine::ImageShape::Circle);
    struct Dot {
        engine::Vec2 at;
        float size;
        std::uint32_t colour;
    };
    // Offsets are from the middle of the card, which Build makes 920 by 1460, so x must stay
    // within 460 either way. The leftmost dot, at -395 and 30 wide, reaches to -410.
    const Dot dots[] = {{{-330, 520}, 54, 0xFFD23F}, {{310, 560}, 40, 0x3DDC84},  {{-360, 60}, 46, 0xFF6B8B},
                        {{350, 110}, 60, 0x4FC3F7},  {{-220, 620}, 26, 0xFFFFFF}, {{250, -10}, 30, 0xFFFFFF},
                        {{380, 350}, 24, 0xFFD23F},  {{-395, 300}, 30, 0x3DDC84}};
    for (const Dot& dot : dots) {
        engine::RectTransform* rect =
            TarvoUi::MakeRect(card, "Confetti", {0.5f, 0.5f}, dot.at, {dot.size, dot.size});
        TarvoUi::MakeImage(*rect, TarvoUi::Hex(dot.colour), engine::ImageShape::Circle);
    }
    engine::RectTransform* wheel = TarvoUi::MakeRect(card, "Wheel", {0.5f, 0.5f}, {0, 250}, {440, 440});
    TarvoUi::MakeImage(*TarvoUi::Fill(wheel->GetTransform(), "Tyre"), INK, engine::ImageShape::Circle);
    // Each layer is inset further from the wheel's 440 square: 62 a side leaves a rim of 316, 150
    // a hub of 140 and 196 an axle of 48.
    TarvoUi::MakeImage(*TarvoUi::Fill(wheel->GetTransform(), "Rim", 62), TarvoUi::Hex(0xECE8FF),
                       engine::ImageShape::Circle);
    TarvoUi::MakeImage(*TarvoUi::Fill(wheel->GetTransform(), "Hub", 150), GOLD, engine::ImageShape::Circle);
    TarvoUi::MakeImage(*TarvoUi::Fill(wheel->GetTransform(), "Axle", 196), INK, engine::ImageShape::Circle);
    for (const float angle : {0.0f, 60.0f, 120.0f}) {
        engine::RectTransform* spoke =
            TarvoUi::MakeRect(wheel->GetTransform(), "Spoke", {0.5f, 0.5f}, {0, 0}, {300, 18});
        spoke->GetTransform().SetLocalEulerAngles({0, 0, angle});
        // Tyre and Rim hold places 0 and 1, so index 2 slips each spoke over the rim but under Hub
        // and Axle, which were made earlier.
        spoke->GetTransform().SetSiblingIndex(2);
        TarvoUi::MakeImage(*spoke, TarvoUi::Hex(0xB9B0E8), engine::ImageShape::RoundedRect, 9);
    }
}
} // namespace

TarvoInterstitial* TarvoInterstitial::Show(std::string place, float countdownSeconds,
                                           std::function<void(bool)> onClosed) {
    // The countdown has to be set in the setup step, before Build, because Build ends with a Tick
    // that already reads it.
    return Open<TarvoInterstitial>(
        "#TarvoInterstitial", TarvoOverlayKind::Interstitial, std::move(place), std::move(onClosed),
        [countdownSeconds](TarvoInterstitial& overlay) { overlay._countdownSeconds = countdownSeconds; });
}

float TarvoInterstitial::remainingSeconds() const {
    // Clamped so that a frame past the end gives 0: 6.5 seconds into a countdown of 5 is 0, not
    // -1.5.
    return std::max(0.0f, _countdownSeconds - shownSeconds());
}

void TarvoInterstitial::Build() {
    MakeBackdrop(BACKDROP);
    engine::RectTransform* card = MakeCard({920, 1460}, CARD, 64);
    engine::Transform& c = card->GetTransform();
    BuildArt(c);

    engine::RectTransform* tag = TarvoUi::MakeRect(c, "AdTag", {0, 1}, {96, -64}, {112, 60});
    TarvoUi::MakeImage(*tag, GOLD, engine::ImageShape::RoundedRect, 18);
    TarvoUi::MakeText(*TarvoUi::Fill(tag->GetTransform(), "Label"), "AD", 38, INK);

    engine::RectTransform* headline = TarvoUi::MakeRect(c, "Headline", {0.5f, 0.5f}, {0, -140}, {840, 120});
    engine::Text* title = TarvoUi::MakeText(*headline, "Roll it. Crush it.", 92, WHITE);
    title->shadowOffset = {0, -6};
    engine::RectTransform* sub = TarvoUi::MakeRect(c, "Subline", {0.5f, 0.5f}, {0, -250}, {840, 80});
    TarvoUi::MakeText(*sub, "Fresh tracks to flatten every day", 50, {1, 1, 1, 0.85f});

    engine::RectTransform* cta = TarvoUi::MakeRect(c, "Cta", {0.5f, 0.5f}, {0, -440}, {580, 150});
    engine::RectTransform* ctaShadow =
        TarvoUi::MakeRect(cta->GetTransform(), "Shadow", {0.5f, 0.5f}, {0, -10}, {580, 150});
    TarvoUi::MakeImage(*ctaShadow, TarvoUi::Hex(0x1E9E5A), engine::ImageShape::RoundedRect, 75);
    TarvoUi::MakeImage(*TarvoUi::Fill(cta->GetTransform(), "Face"), GREEN, engine::ImageShape::RoundedRect,
                       75);
    TarvoUi::MakeText(*TarvoUi::Fill(cta->GetTransform(), "Label"), "PLAY NOW", 64, WHITE)->shadowOffset = {
        0, -4};

    engine::RectTransform* note = TarvoUi::MakeRect(c, "Note", {0.5f, 0}, {0, 70}, {840, 60});
    TarvoUi::MakeText(*note, "Offline test ad", 36, {1, 1, 1, 0.55f});

    // The countdown ring, then the close control in its place.
    engine::RectTransform* countdown = TarvoUi::MakeRect(
        content(), "Countdown", {1, 1}, {-CORNER_MARGIN, -CORNER_MARGIN}, {CONTROL_SIZE, CONTROL_SIZE});
    TarvoUi::MakeImage(*TarvoUi::Fill(countdown->GetTransform(), "Back"), {0, 0, 0, 0.45f},
                       engine::ImageShape::Circle);
    engine::Image* ring = TarvoUi::MakeImage(*TarvoUi::Fill(countdown->GetTransform(), "Ring", 6), WHITE);
    ring->SetSprite(engine::Sprite::Load("shape:ring"));
    // The Filled type is what lets SetFillAmount in Tick draw only part of the ring.
    ring->type = engine::ImageType::Filled;
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillClockwise = false;
    _ring = ring;
    _seconds = TarvoUi::MakeText(*TarvoUi::Fill(countdown->GetTransform(), "Seconds"), "", 56, WHITE);
    _countdown = &countdown->GetGameObject();

    engine::RectTransform* close = TarvoUi::MakeRect(
        content(), "Close", {1, 1}, {-CORNER_MARGIN, -CORNER_MARGIN}, {CONTROL_SIZE, CONTROL_SIZE});
    close->GetGameObject().AddComponent<engine::Graphic>();
    TarvoUi::MakeDisc(*close, WHITE);
    TarvoUi::MakeCross(*TarvoUi::MakeRect(close->GetTransform(), "Cross", {0.5f, 0.5f}, {0, 0}, {58, 58}),
                       INK, 13);
    // True tells a close by the player from a teardown, for which OnDestroy reports false.
    close->GetGameObject().AddComponent<TarvoButton>()->onClick = [this] { Finish(true); };
    // Hiding it now makes the SetActive(true) in OfferClose run the button's OnEnable, so its
    // APPEAR_SECONDS count from the offer and not from the opening.
    close->GetGameObject().SetActive(false);
    _close = &close->GetGameObject();
    // Comes last because it uses the refs set above. It fills in the first number before the first
    // Update, and with a countdown of 0 it offers the close control at once.
    Tick(0);
}

void TarvoInterstitial::Tick(float) {
    const float remaining = remainingSeconds();
    // With 4.2 of 5 seconds left the ring is 0.84 full and the text reads 5, since rounding up
    // keeps 0 from showing until the time is gone. The test avoids a division by zero.
    if (engine::Image* ring = _ring.Get())
        ring->SetFillAmount(_countdownSeconds > 0 ? remaining / _countdownSeconds : 0);
    if (engine::Text* seconds = _seconds.Get())
        seconds->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
    if (remaining <= 0)
        OfferClose();
}

void TarvoInterstitial::OfferClose() {
    engine::GameObject* close = _close.Get();
    // Tick calls this every frame once the time is up; an active control means the swap is done,
    // and going on would restart the pop-in each time.
    if (!close || close->activeSelf())
        return;
    if (engine::GameObject* countdown = _countdown.Get())
        countdown->SetActive(false);
    close->SetActive(true);
    close->transform().SetLocalScale(engine::Vec3(0.6f));
    // At 0.25 seconds the pop ends before the button's 0.3 seconds are over, so it does not fight
    // the button's own press tween.
    engine::Tweens::Scale(close->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    SetCloseControl(close->GetComponent<engine::RectTransform>());
}

} // namespace game
