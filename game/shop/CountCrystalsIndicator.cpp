/*
 * Keeps a label equal to the player's shown crystal count and fades its canvas group in and out.
 * Awake finds the missing references, subscribes to the count and writes the first figure; from
 * then on the event drives the text, independently of Show and Hide. Those two share one sequence,
 * so a new fade replaces the running one.
 */
#include "game/shop/CountCrystalsIndicator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/progress/PlayerData.h"

#include <string>

namespace game {
namespace {

constexpr float FADE_SECONDS = 0.2f;

} // namespace

void CountCrystalsIndicator::Awake() {
    if (!_text)
        _text = GetComponentInChildren<engine::Text>(true);
    if (!_canvas) {
        // Only a group found here is made non-interactable; one set by scene data keeps its own
        // setting.
        _canvas = GetComponent<engine::CanvasGroup>();
        if (_canvas)
            _canvas->interactable = false;
    }
    // Released with the counter, so a destroyed counter is never called.
    // It shows the stored balance less what a payout's flight still brings.
    _balanceChanged =
        engine::Connect(PlayerData::ShownCrystalsChanged, [this](int count) { CountСrystalsChanged(count); });
    // The event reports changes only, so the current count has to be read once.
    CountСrystalsChanged(PlayerData::ShownCrystals());
}

void CountCrystalsIndicator::OnDestroy() {
    _balanceChanged.Disconnect();
    _showHide.Kill();
}

void CountCrystalsIndicator::CountСrystalsChanged(int count) {
    if (_text)
        _text->SetText(std::to_string(count));
}

void CountCrystalsIndicator::Show() {
    if (IsShow)
        return;
    // The flag flips before the group is tested, so it follows the calls even without a group.
    IsShow = true;
    if (!_canvas)
        return;
    _canvas->GetGameObject().SetActive(true);
    _canvas->SetAlpha(0);
    _showHide.Kill();
    _showHide =
        engine::Sequence::Create().Append(engine::Tweens::Fade(*_canvas, 1, FADE_SECONDS)).SetTarget(*this);
}

void CountCrystalsIndicator::Hide() {
    if (!IsShow)
        return;
    IsShow = false;
    if (!_canvas)
        return;
    _showHide.Kill();
    // Deactivation waits for the end of the fade, which would otherwise not be seen.
    _showHide = engine::Sequence::Create()
                    .Append(engine::Tweens::Fade(*_canvas, 0, FADE_SECONDS))
                    .SetTarget(*this)
                    .OnComplete([this] { _canvas->GetGameObject().SetActive(false); });
}

void CountCrystalsIndicator::Describe(engine::TypeBuilder<CountCrystalsIndicator>& type) {
    type.Field("_text", &CountCrystalsIndicator::_text)
        .Field("_canvas", &CountCrystalsIndicator::_canvas)
        .Field("IsShow", &CountCrystalsIndicator::IsShow);
}

} // namespace game
