/*
 * Builds the rewarded-video overlay and drives it by elapsed time, with a spinning star and a
 * progress bar standing for the video. Show hands the length to the new overlay, Build creates the
 * elements and keeps references to those that change later, and Tick updates them from
 * shownSeconds(). Once isWatched() turns true, Tick hands over to ShowEarned, which switches the
 * wording and the close control a single time. The close button passes isWatched() to Finish, so
 * elapsed time alone decides the result. The length has to be set before Build runs, because Build
 * ends with a Tick.
 */
#include "game/kit/TarvoRewarded.h"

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
#include <fmt/format.h>
#include <utility>

namespace game {
namespace {
// Measured from the screen corner to the centre of the close control: with a size of 124 the gap
// to each edge is 110 - 62 = 48 units.
constexpr float CORNER_MARGIN = 110;
constexpr float CONTROL_SIZE = 124;
constexpr float STAR_DEGREES_PER_SECOND = 40;

const engine::Color BACKDROP = TarvoUi::Hex(0x0B1A2E, 0.97f);
const engine::Color CARD = TarvoUi::Hex(0x1497D4);
const engine::Color CARD_GLOW = TarvoUi::Hex(0x4FC3F7);
const engine::Color INK = TarvoUi::Hex(0x10223A);
const engine::Color GOLD = TarvoUi::Hex(0xFFD23F);
const engine::Color GREEN = TarvoUi::Hex(0x3DDC84);
const engine::Color WHITE{1, 1, 1, 1};
} // namespace

TarvoRewarded* TarvoRewarded::Show(std::string place, float lengthSeconds,
                                   std::function<void(bool)> onClosed) {
    // The lambda sets the length on the new overlay. Were it still 0 when Build calls Tick(0), the
    // video would count as watched at once and _earnedShown would stay set.
    return Open<TarvoRewarded>(
        "#TarvoRewarded", TarvoOverlayKind::Rewarded, std::move(place), std::move(onClosed),
        [lengthSeconds](TarvoRewarded& overlay) { overlay._lengthSeconds = lengthSeconds; });
}

void TarvoRewarded::Build() {
    MakeBackdrop(BACKDROP);
    engine::RectTransform* card = MakeCard({920, 1460}, CARD, 64);
    engine::Transform& c = card->GetTransform();

    // The video's picture: a big spinning crystal star on rays of light.
    engine::RectTransform* glow = TarvoUi::MakeRect(c, "Glow", {0.5f, 0.5f}, {0, 260}, {720, 720});
    TarvoUi::MakeImage(*glow, CARD_GLOW, engine::ImageShape::Circle);
    engine::RectTransform* inner = TarvoUi::MakeRect(c, "InnerGlow", {0.5f, 0.5f}, {0, 260}, {500, 500});
    TarvoUi::MakeImage(*inner, TarvoUi::Hex(0x8ADCFA), engine::ImageShape::Circle);
    engine::RectTransform* star = TarvoUi::MakeRect(c, "Star", {0.5f, 0.5f}, {0, 260}, {420, 420});
    // The shadow is a child of the star, so it turns with it; it is made before the face so that
    // the face covers it.
    engine::RectTransform* starShadow =
        TarvoUi::MakeRect(star->GetTransform(), "Shadow", {0.5f, 0.5f}, {0, -14}, {420, 420});
    TarvoUi::MakeImage(*starShadow, {0, 0, 0, 0.18f})->SetSprite(engine::Sprite::Load("shape:star"));
    TarvoUi::MakeImage(*TarvoUi::Fill(star->GetTransform(), "Face"), GOLD)
        ->SetSprite(engine::Sprite::Load("shape:star"));
    _star = star;

    // Anchored to the card's top left corner. The offset goes to the tag's centre, so its left
    // edge is 150 - 110 = 40 units in and its top edge 64 - 30 = 34 units down.
    engine::RectTransform* tag = TarvoUi::MakeRect(c, "AdTag", {0, 1}, {150, -64}, {220, 60});
    TarvoUi::MakeImage(*tag, GOLD, engine::ImageShape::RoundedRect, 18);
    TarvoUi::MakeText(*TarvoUi::Fill(tag->GetTransform(), "Label"), "REWARD", 36, INK);

    engine::RectTransform* headline = TarvoUi::MakeRect(c, "Headline", {0.5f, 0.5f}, {0, -150}, {860, 120});
    engine::Text* title = TarvoUi::MakeText(*headline, "Watch to the end", 88, WHITE);
    title->shadowOffset = {0, -6};
    _headline = title;
    engine::RectTransform* sub = TarvoUi::MakeRect(c, "Subline", {0.5f, 0.5f}, {0, -255}, {860, 80});
    _subline = TarvoUi::MakeText(*sub, "and your reward is yours", 50, {1, 1, 1, 0.85f});

    // Progress of the video.
    engine::RectTransform* track = TarvoUi::MakeRect(c, "Progress", {0.5f, 0}, {0, 250}, {760, 40});
    TarvoUi::MakeImage(*track, {0, 0, 0, 0.25f}, engine::ImageShape::RoundedRect, 20);
    // The bar spans the whole track, and the fill amount decides how much of it is drawn, so
    // progress never changes its size.
    engine::Image* bar = TarvoUi::MakeImage(*TarvoUi::Fill(track->GetTransform(), "Fill"), WHITE,
                                            engine::ImageShape::RoundedRect, 20);
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    _bar = bar;
    engine::RectTransform* status = TarvoUi::MakeRect(c, "Status", {0.5f, 0}, {0, 160}, {860, 70});
    _status = TarvoUi::MakeText(*status, "", 46, WHITE);

    engine::RectTransform* check = TarvoUi::MakeRect(c, "Earned", {0.5f, 0.5f}, {0, -372}, {130, 130});
    TarvoUi::MakeDisc(*check, GREEN);
    engine::RectTransform* tick =
        TarvoUi::MakeRect(check->GetTransform(), "Tick", {0.5f, 0.5f}, {0, 0}, {130, 130});
    // Two rounded bars form the tick. Turned by -45 and 45 degrees, their centre lines cross near
    // (-8.5, -17.5), inside both bars, and that overlap makes the corner.
    engine::RectTransform* shortArm =
        TarvoUi::MakeRect(tick->GetTransform(), "Short", {0.5f, 0.5f}, {-19, -7}, {46, 18});
    shortArm->GetTransform().SetLocalEulerAngles({0, 0, -45});
    TarvoUi::MakeImage(*shortArm, WHITE, engine::ImageShape::RoundedRect, 9);
    engine::RectTransform* longArm =
        TarvoUi::MakeRect(tick->GetTransform(), "Long", {0.5f, 0.5f}, {12, 3}, {78, 18});
    longArm->GetTransform().SetLocalEulerAngles({0, 0, 45});
    TarvoUi::MakeImage(*longArm, WHITE, engine::ImageShape::RoundedRect, 9);
    // Hidden until ShowEarned switches it on.
    check->GetGameObject().SetActive(false);
    _check = &check->GetGameObject();

    // Offered from the start: closing early earns nothing.
    engine::RectTransform* close = TarvoUi::MakeRect(
        content(), "Close", {1, 1}, {-CORNER_MARGIN, -CORNER_MARGIN}, {CONTROL_SIZE, CONTROL_SIZE});
    // The disc and the cross let pointers through, so the control needs a graphic of its own to
    // receive the tap.
    close->GetGameObject().AddComponent<engine::Graphic>();
    _closeFace = TarvoUi::MakeDisc(*close, {1, 1, 1, 0.22f});
    TarvoUi::MakeCross(*TarvoUi::MakeRect(close->GetTransform(), "Cross", {0.5f, 0.5f}, {0, 0}, {56, 56}),
                       WHITE, 12);
    // isWatched() is evaluated at the tap, not here, so a tap just after the end earns the reward
    // even if ShowEarned has not run yet.
    close->GetGameObject().AddComponent<TarvoButton>()->onClick = [this] { Finish(isWatched()); };
    SetCloseControl(close);
    // Fills in the status text, which was created empty, and the bar before the first timed
    // update.
    Tick(0);
}

// The star keeps turning after the video has ended; only the countdown stops.
void TarvoRewarded::Tick(float seconds) {
    if (engine::RectTransform* star = _star.Get()) {
        engine::Transform& t = star->GetTransform();
        t.SetLocalEulerAngles({0, 0, t.localEulerAngles().z - STAR_DEGREES_PER_SECOND * seconds});
    }
    // A length of 0 or less counts as fully played, which avoids the division and agrees with
    // isWatched(). After 2 s of 5 the bar stands at 0.4.
    const float played = _lengthSeconds > 0 ? std::min(1.0f, shownSeconds() / _lengthSeconds) : 1.0f;
    if (engine::Image* bar = _bar.Get())
        bar->SetFillAmount(played);
    if (isWatched()) {
        ShowEarned();
        return;
    }
    // Rounded up, so 1.3 s into a 5 s video the 3.7 s left read as 4. The early return above keeps
    // the remainder positive, so the countdown does not show 0.
    const int left = static_cast<int>(std::ceil(_lengthSeconds - shownSeconds()));
    if (engine::Text* status = _status.Get())
        status->SetText(fmt::format("Reward in {} s", left));
}

// Tick calls this on every update after the end. Without the flag the check mark's animation would
// start over each time.
void TarvoRewarded::ShowEarned() {
    if (_earnedShown)
        return;
    _earnedShown = true;
    for (const auto& [label, text] :
         {std::pair{_headline.Get(), "Reward earned!"}, std::pair{_subline.Get(), "It is all yours"},
          std::pair{_status.Get(), "Close the video to collect it"}}) {
        // The new wording can be wider than the old, so each label is fitted again; fitting only
        // shrinks the font.
        if (label) {
            label->SetText(text);
            TarvoUi::FitText(*label);
        }
    }
    // Replaces the alpha too: the faint white disc becomes a solid green one.
    if (engine::Image* face = _closeFace.Get())
        face->color = GREEN;
    if (engine::GameObject* check = _check.Get()) {
        check->SetActive(true);
        // Starts small and grows to full size in 0.35 s; the OutBack ease overshoots a little
        // before it settles.
        check->transform().SetLocalScale(engine::Vec3(0.4f));
        engine::Tweens::Scale(check->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
    }
}

} // namespace game
