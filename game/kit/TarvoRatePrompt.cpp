/*
 * Lays out the rating dialog and turns the first star tap into a rating. Show stores the thanks
 * time before Build creates the card, whose buttons call Rate or Finish. Rate closes nothing
 * itself: it records the rating and a deadline, and Tick finishes the overlay once that deadline
 * has passed. `_rating` ties these together: at 0 the stars still accept a tap, above 0 they are
 * locked and both ways of closing report true.
 */
#include "game/kit/TarvoRatePrompt.h"

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoButton.h"
#include "game/kit/TarvoUi.h"

#include <fmt/format.h>

namespace game {
namespace {
constexpr float STAR_SIZE = 132;
// Centre to centre, so neighbouring stars are 18 units apart and the row is 4 * 150 + 132 = 732
// wide, within the 900 of the card.
constexpr float STAR_SPACING = 150;

const engine::Color BACKDROP{0.04f, 0.03f, 0.1f, 0.6f};
const engine::Color CARD{1, 1, 1, 1};
const engine::Color INK = TarvoUi::Hex(0x2B2346);
const engine::Color MUTED = TarvoUi::Hex(0x7C7596);
const engine::Color STAR_OFF = TarvoUi::Hex(0xDCD8E8);
const engine::Color STAR_ON = TarvoUi::Hex(0xFFC83D);
const engine::Color CLOSE_BACK = TarvoUi::Hex(0xEFEDF6);
} // namespace

TarvoRatePrompt* TarvoRatePrompt::Show(float thanksSeconds, std::function<void(bool)> onClosed) {
    return Open<TarvoRatePrompt>(
        "#TarvoRatePrompt", TarvoOverlayKind::RatePrompt, "", std::move(onClosed),
        [thanksSeconds](TarvoRatePrompt& overlay) { overlay._thanksSeconds = thanksSeconds; });
}

// Null for every index until Build has filled the list.
engine::RectTransform* TarvoRatePrompt::star(int index) const {
    if (index < 0 || index >= static_cast<int>(_stars.size()))
        return nullptr;
    return _stars[static_cast<std::size_t>(index)].Get();
}

void TarvoRatePrompt::Build() {
    MakeBackdrop(BACKDROP);
    engine::RectTransform* card = MakeCard({900, 640}, CARD, 56);
    engine::Transform& c = card->GetTransform();

    // A gold badge with a star sitting on the dialog's top edge.
    engine::RectTransform* badge = TarvoUi::MakeRect(c, "Badge", {0.5f, 1}, {0, 0}, {200, 200});
    TarvoUi::MakeDisc(*badge, STAR_ON);
    engine::RectTransform* badgeStar =
        TarvoUi::MakeRect(badge->GetTransform(), "Star", {0.5f, 0.5f}, {0, 4}, {120, 120});
    TarvoUi::MakeImage(*badgeStar, CARD)->SetSprite(engine::Sprite::Load("shape:star"));

    engine::RectTransform* title = TarvoUi::MakeRect(c, "Title", {0.5f, 0.5f}, {0, 140}, {820, 90});
    // A game that gave the kit no name is still asked about politely.
    const std::string& name = Tarvo::appName();
    TarvoUi::MakeText(*title, fmt::format("Enjoying {}?", name.empty() ? "the game" : name), 66, INK);
    engine::RectTransform* prompt = TarvoUi::MakeRect(c, "Prompt", {0.5f, 0.5f}, {0, 55}, {820, 70});
    _prompt = TarvoUi::MakeText(*prompt, "Tap a star to rate us", 46, MUTED);

    for (int i = 0; i < STARS; ++i) {
        // Centres the row on the card: with five stars the middle index is 2, so x runs -300,
        // -150, 0, 150, 300.
        const float x = (static_cast<float>(i) - (STARS - 1) * 0.5f) * STAR_SPACING;
        engine::RectTransform* star = TarvoUi::MakeRect(c, fmt::format("Star{}", i + 1), {0.5f, 0.5f},
                                                        {x, -80}, {STAR_SIZE, STAR_SIZE});
        // The button needs this graphic as its hit area, because the face made below lets pointers
        // through. The whole square takes the tap, not just the star shape.
        star->GetGameObject().AddComponent<engine::Graphic>();
        engine::Image* face = TarvoUi::MakeImage(*TarvoUi::Fill(star->GetTransform(), "Face"), STAR_OFF);
        face->SetSprite(engine::Sprite::Load("shape:star"));
        star->GetGameObject().AddComponent<TarvoButton>()->onClick = [this, i] { Rate(i + 1); };
        // Both lists grow together, so one index finds a star and its face; Rate relies on that.
        _stars.emplace_back(star);
        _starFaces.emplace_back(face);
    }

    engine::RectTransform* note = TarvoUi::MakeRect(c, "Note", {0.5f, 0}, {0, 64}, {820, 60});
    TarvoUi::MakeText(*note, "Your rating helps us make the game better", 32, MUTED);

    engine::RectTransform* close = TarvoUi::MakeRect(c, "Close", {1, 1}, {-70, -70}, {96, 96});
    close->GetGameObject().AddComponent<engine::Graphic>();
    TarvoUi::MakeImage(*TarvoUi::Fill(close->GetTransform(), "Face"), CLOSE_BACK, engine::ImageShape::Circle);
    TarvoUi::MakeCross(*TarvoUi::MakeRect(close->GetTransform(), "Cross", {0.5f, 0.5f}, {0, 0}, {40, 40}),
                       MUTED, 9);
    // `_rating` is read at the tap, not here: closing during the thank-you still reports a rating.
    close->GetGameObject().AddComponent<TarvoButton>()->onClick = [this] { Finish(_rating > 0); };
    SetCloseControl(close);
}

// `stars` counts from 1 and must not exceed STARS, as it bounds the indexing below. The first tap
// wins; later ones change neither the rating nor the deadline.
void TarvoRatePrompt::Rate(int stars) {
    if (_rating > 0)
        return;
    _rating = stars;
    // Measured on the overlay's own clock: a tap at 4.0 s with 0.8 s of thanks closes at 4.8 s.
    _closeAt = shownSeconds() + _thanksSeconds;
    for (int i = 0; i < stars; ++i) {
        if (engine::Image* face = _starFaces[static_cast<std::size_t>(i)].Get())
            face->color = STAR_ON;
        if (engine::RectTransform* star = _stars[static_cast<std::size_t>(i)].Get()) {
            // Shrunk at once, before its delay, so each star waits small and then pops in turn:
            // three stars start at 0, 0.05 and 0.1 s.
            star->GetTransform().SetLocalScale(engine::Vec3(0.7f));
            engine::Tweens::Scale(star->GetTransform(), 1.0f, 0.3f)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.05f * static_cast<float>(i));
        }
    }
    if (engine::Text* prompt = _prompt.Get()) {
        prompt->SetText("Thank you!");
        TarvoUi::FitText(*prompt);
        prompt->color = INK;
    }
}

void TarvoRatePrompt::Tick(float) {
    // The rating test comes first because `_closeAt` starts at 0, which would otherwise close the
    // prompt on its first tick.
    if (_rating > 0 && shownSeconds() >= _closeAt)
        Finish(true);
}

} // namespace game
