/*
 * Runs the shop screen: the panel's slide in and out, and the current tab, which is taken from the
 * scroll view. Arrow clicks only move the view; its selection event leads to
 * OnSelectionChangeStartEvent, which stores the tab, raises ShopPageStateChanged and updates the
 * arrows. Closing goes through CloseAnimation, whose slide calls Close when it completes.
 */
#include "game/screens/shop/ShopPage.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapScrollView.h"
#include "engine/ui/UiTweens.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/ColorHelper.h"
#include "game/screens/GamePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/PanelSlide.h"
#include "game/screens/shop/UnlockRandom.h"
#include "game/widgets/BootsAndBoxVisible.h"

namespace game {

// The resting position is read from the scene layout here, before Open moves the panel to the
// hidden one.
void ShopPage::Awake() {
    if (_panel)
        _showPosition = _panel->localPosition();
    _hidePosition = engine::Vec3(0, -1800, 0);
    if (_horizontalScrollSnap)
        _selectionChangeStarted = engine::Connect(_horizontalScrollSnap->OnSelectionChangeStarted,
                                                  [this](int index) { OnSelectionChangeStartEvent(index); });
    // Sets the tab and the arrows before any snap has happened; the 0 is ignored, as the handler
    // asks the view for its page.
    OnSelectionChangeStartEvent(0);
}

void ShopPage::OnDestroy() {
    _selectionChangeStarted.Disconnect();
    _slide.Kill();
}

void ShopPage::OnSelectionChangeStartEvent(int) {
    // The cast relies on page indices matching the enum values: page 1 becomes EPIC and shows both
    // arrows, page 0 hides the left one, page 2 the right one.
    if (_horizontalScrollSnap)
        SetShopPageState(static_cast<ShopPageState>(_horizontalScrollSnap->CurrentPage()));
    if (_leftButton)
        _leftButton->SetActive(_shopPageState != ShopPageState::REGULAR);
    if (_rightButton)
        _rightButton->SetActive(_shopPageState != ShopPageState::LEGENDARY);
}

void ShopPage::SetShopPageState(ShopPageState state) {
    _shopPageState = state;
    ShopPageStateChanged.Raise(state);
}

void ShopPage::LeftButtonClick() {
    if (_horizontalScrollSnap)
        _horizontalScrollSnap->PreviousScreen();
}

void ShopPage::RightButtonClick() {
    if (_horizontalScrollSnap)
        _horizontalScrollSnap->NextScreen();
}

void ShopPage::Open() {
    if (_backImage)
        ColorHelper::ZeroA(*_backImage);
    if (_canvasGroup)
        ColorHelper::ZeroA(*_canvasGroup);
    BootsAndBoxVisible::ShowBoots();
    // Without this jump the first opening would slide from the resting position to itself.
    if (_panel)
        _panel->SetLocalPosition(_hidePosition);
    Slide(_showPosition, engine::Ease::OutBack, 1, nullptr);
    ApplicationObserver::LockInput = true;
}

void ShopPage::CloseButtonClick() {
    PageManager::Open<GamePage>();
}

void ShopPage::CloseAnimation() {
    // Close waits for the end of the slide, so HideAll does not run while the panel is still
    // leaving.
    Slide(_hidePosition, engine::Ease::InBack, 0, [this] { Close(); });
}

void ShopPage::Close() {
    BootsAndBoxVisible::HideAll();
    BasePage::Close();
}

void ShopPage::Slide(const engine::Vec3& to, engine::Ease ease, float alpha,
                     std::function<void()> onComplete) {
    // One slide at a time may move the panel, so closing during the opening drops the opening's
    // sequence.
    _slide.Kill();
    _slide = PanelSlide::Start(*this, {_panel, _canvasGroup, _backImage, _duration}, to, ease, alpha,
                               std::move(onComplete));
}

void ShopPage::Describe(engine::TypeBuilder<ShopPage>& type) {
    type.template Inherit<BasePage>()
        .Field("_leftButton", &ShopPage::_leftButton)
        .Field("_rightButton", &ShopPage::_rightButton)
        .Field("_backImage", &ShopPage::_backImage)
        .Field("_unlockRandom", &ShopPage::_unlockRandom)
        .Field("_horizontalScrollSnap", &ShopPage::_horizontalScrollSnap)
        .Field("_canvasGroup", &ShopPage::_canvasGroup)
        .Field("_panel", &ShopPage::_panel)
        .Field("_duration", &ShopPage::_duration);
}

} // namespace game
