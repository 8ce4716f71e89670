/*
 * Shows the reward unlocked last and leads on to the next level. A RewardUnlocked event leaves its
 * key in _unlocked, and the next Open turns that key into the label under the picture. Open resets
 * the visuals, then runs an intro whose end brings in the next control. That control's click runs
 * NextButtonCLick, which acts once until Open clears the flag.
 */
#include "game/screens/RewardPage.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/Advertisment.h"
#include "game/app/GameController.h"
#include "game/common/GameSounds.h"
#include "game/progress/Reward.h"
#include "game/progress/RewardManager.h"
#include "game/widgets/BootsAndBoxVisible.h"
#include "game/widgets/buttons/ButtonScript.h"

namespace game {
namespace {

constexpr float BACK_SECONDS = 0.5f;
constexpr float BOUNCE_SECONDS = 0.3f;

// Upper case of the ASCII letters, as the interface writes its headings.
std::string Heading(std::string text) {
    // Only bytes from a to z change, so "Red boots 2" becomes "RED BOOTS 2" and the bytes of
    // multi-byte UTF-8 characters pass through whole.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

void RewardPage::Awake() {
    // The key is only stored here, since the unlock happens apart from the page's opening; a later
    // unlock replaces it.
    _rewardUnlocked =
        engine::Connect(RewardManager::RewardUnlocked, [this](ChunkType key) { _unlocked = key; });
}

void RewardPage::OnDestroy() {
    _rewardUnlocked.Disconnect();
}

void RewardPage::Open() {
    // Cleared on each opening, or the latch set by the previous visit would make the control dead.
    _nextButtonCLicked = false;
    if (_uiParent)
        _uiParent->SetAlpha(1);
    if (_back)
        _back->color = _startColor;
    BootsAndBoxVisible::ShowBoots();
    GameSounds::Play(GameSound::RewardReveal);
    if (_itemName) {
        // With no unlock recorded or no reward found for the key, the name stays empty and the
        // label's object is switched off.
        const Reward* reward = _unlocked ? RewardManager::GetReward(*_unlocked) : nullptr;
        const std::string name = reward ? Heading(reward->Config().Name) : std::string();
        _itemName->SetText(name);
        _itemName->GetGameObject().SetActive(!name.empty());
    }
    if (_boots) {
        // Scaled to zero before it is activated, so the picture does not flash at full size ahead
        // of its bounce.
        _boots->GetTransform().SetLocalScale(engine::Vec3(0));
        _boots->GetGameObject().SetActive(true);
    }
    if (_nextButton) {
        _nextButton->GetGameObject().SetActive(true);
        _nextButton->Hide(false);
    }
    // The bounce joins the colour change, so 0.3 s runs inside 0.5 s. Without _back the sequence
    // lasts 0.3 s and the interval below adds 0.2 s; without both it adds the whole 0.5 s.
    auto intro = engine::Sequence::Create().SetTarget(*this);
    if (_back)
        intro.Append(engine::Tweens::ToColor(*_back, _endColor, BACK_SECONDS));
    if (_boots)
        intro.Join(engine::Tweens::Scale(_boots->GetTransform(), 1.0f, BOUNCE_SECONDS)
                       .SetEase(engine::Ease::OutBounce));
    // The intro always lasts its full time, whatever the scene left out.
    if (intro.Duration() < BACK_SECONDS)
        intro.AppendInterval(BACK_SECONDS - intro.Duration());
    intro.OnComplete([this] {
        if (_nextButton)
            _nextButton->AppearAnimated();
    });
}

void RewardPage::NextButtonCLick() {
    if (_nextButtonCLicked)
        return;
    // Set before the calls below, so a second click on the same opening cannot ask for another
    // level.
    _nextButtonCLicked = true;
    Advertisment::ShowRateUs();
    GameController::NextLevelButtonCLick();
}

void RewardPage::CloseAnimation() {
    FadeOutAndClose(_uiParent, _back);
}

void RewardPage::Close() {
    BootsAndBoxVisible::HideAll();
    BasePage::Close();
}

void RewardPage::Describe(engine::TypeBuilder<RewardPage>& type) {
    type.template Inherit<BasePage>()
        .Field("_uiParent", &RewardPage::_uiParent)
        .Field("_back", &RewardPage::_back)
        .Field("_boots", &RewardPage::_boots)
        .Field("_startColor", &RewardPage::_startColor)
        .Field("_endColor", &RewardPage::_endColor)
        .Field("_nextButton", &RewardPage::_nextButton)
        .Field("_itemName", &RewardPage::_itemName);
}

} // namespace game
