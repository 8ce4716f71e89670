/*
 * Runs the garage: makes one cell per wheel look, slides the panel in and out, and turns taps into
 * selections and purchases. A cell raises an event with its look, and the page asks WheelGarage
 * what it offers for that look now and acts on the answer. A purchase takes two steps, a tap that
 * raises the cell's confirm control and a tap on that control. After a selection or purchase every
 * cell is redrawn from WheelGarage, so the cells hold no ownership state of their own.
 */
#include "game/screens/garage/GaragePage.h"

#include "engine/assets/Templates.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/Advertisment.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/ColorHelper.h"
#include "game/progress/WheelGarage.h"
#include "game/screens/GamePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/PanelSlide.h"
#include "game/screens/garage/GarageItem.h"
#include "game/widgets/GarageShowroom.h"
#include "game/widgets/MakeCells.h"
#include "game/widgets/fly/CrystalPayout.h"
#include "game/widgets/fly/FlyController.h"

#include <string>
#include <utility>

namespace game {
namespace {
// Above every page, as the payouts fly.
constexpr int FLIGHT_SORTING_ORDER = 1000;
constexpr float CELL_POP_STAGGER = 0.05f;
constexpr float CELL_POP_SECONDS = 0.3f;
constexpr float COUNTER_SHAKE_SECONDS = 0.4f;
} // namespace

void GaragePage::Awake() {
    if (_panel)
        _showPosition = _panel->localPosition();
    CreateItems();
}

void GaragePage::OnDestroy() {
    // The handlers in these connections hold a bare `this`, so they are dropped with the page.
    _clicks.clear();
    _slide.Kill();
    _popIn.Kill();
    _counterShake.Kill();
}

void GaragePage::CreateItems() {
    engine::Transform* parent = _grid ? _grid : &GetTransform();
    const std::vector<GarageItem*> cells =
        MakeCells<GarageItem>(*this, _itemTemplate, *parent, WheelLooks::COUNT);
    // The cell's index is its look, and the same index picks its back among the children of
    // `_backs`.
    for (int look = 0; look < static_cast<int>(cells.size()); ++look) {
        GarageItem* item = cells[static_cast<std::size_t>(look)];
        // Named by look, so tests and the bot find a cell by its look.
        item->GetGameObject().SetName("Look" + std::to_string(look));
        item->SetLook(look);
        // With fewer backs than cells, the remaining cells get none here, and Show() skips the
        // colour for a cell without one.
        if (_backs && look < _backs->childCount())
            item->_back = _backs->GetChild(look)->GetGameObject().GetComponent<engine::Image>();
        _clicks.push_back(engine::Connect(item->Clicked, [this](int tapped) { ItemClicked(tapped); }));
        _clicks.push_back(
            engine::Connect(item->ConfirmClicked, [this](int tapped) { ConfirmClicked(tapped); }));
        _items.push_back(item);
    }
}

void GaragePage::Open() {
    if (_backImage)
        ColorHelper::ZeroA(*_backImage);
    if (_canvasGroup)
        ColorHelper::ZeroA(*_canvasGroup);
    GarageShowroom::Show();
    // Done on every opening, since the balance and the looks owned may have changed since the last
    // one.
    ShowOffers();
    if (_panel)
        _panel->SetLocalPosition(_hidePosition);
    Slide(_showPosition, engine::Ease::OutBack, 1, nullptr);
    // The cells pop in one after another while the panel lands.
    _popIn.Kill();
    auto popIn = engine::Sequence::Create().SetTarget(*this);
    for (std::size_t i = 0; i < _items.size(); ++i) {
        engine::Transform& cell = _items[i]->GetTransform();
        // Shrunk now, not when its tween begins; otherwise the later cells would stand at full
        // size until their turn.
        cell.SetLocalScale(engine::Vec3(0));
        // The first cell starts halfway through the slide and the others follow 0.05 s apart. With
        // a `_duration` of 0.4 s the third cell starts at 0.2 + 0.1 = 0.3 s and is done at 0.6 s.
        popIn.Insert(_duration * 0.5f + CELL_POP_STAGGER * static_cast<float>(i),
                     engine::Tweens::Scale(cell, 1, CELL_POP_SECONDS).SetEase(engine::Ease::OutBack));
    }
    _popIn = popIn;
    ApplicationObserver::LockInput = true;
}

void GaragePage::CloseButtonClick() {
    PageManager::Open<GamePage>();
}

void GaragePage::ItemClicked(int look) {
    GarageItem* item = ItemOf(look);
    if (!item)
        return;
    // One question at a time: a tap anywhere else takes the other cells' confirm down.
    for (GarageItem* other : _items)
        if (other != item)
            other->ShowConfirm(false);
    // Asked afresh at each tap, because what the cell shows may be older than the balance.
    switch (WheelGarage::Offer(look)) {
    case WheelOffer::Selected:
        return;
    case WheelOffer::Owned:
        // A refused selection changes nothing on the page and is not reported.
        if (WheelGarage::Select(look)) {
            Advertisment::WheelSelected(look);
            ShowOffers();
            item->Pop();
        }
        return;
    case WheelOffer::Affordable:
        // Only asks; the purchase waits for ConfirmClicked(). Tapping the same cell again leaves
        // the question up.
        item->ShowConfirm(true);
        return;
    case WheelOffer::Unaffordable:
        item->ShakePrice();
        if (_crystals) {
            _counterShake.Kill();
            // Back to full size before the next punch, so quick taps do not make the counter grow
            // or shrink for good.
            _crystals->SetLocalScale(engine::Vec3(1));
            _counterShake = engine::Tweens::PunchScale(*_crystals, engine::Vec3(0.2f), COUNTER_SHAKE_SECONDS)
                                .SetTarget(*this);
        }
        return;
    }
}

void GaragePage::ConfirmClicked(int look) {
    GarageItem* item = ItemOf(look);
    // Counts only while the cell is asking. ShowOffers() takes the control down after a purchase,
    // so a second quick tap on it ends here and does not buy again.
    if (!item || !item->IsConfirming())
        return;
    // The balance may have changed since the question was asked.
    if (WheelGarage::Offer(look) != WheelOffer::Affordable) {
        // Handled as a plain tap on the cell: if the balance has fallen below the price, for
        // example, the price shakes and nothing is bought.
        ItemClicked(look);
        return;
    }
    const int price = WheelLooks::Get(look).Price;
    // Nothing is reported or flown unless the purchase went through.
    if (!WheelGarage::Buy(look))
        return;
    Advertisment::WheelBought(look, price);
    Advertisment::WheelSelected(look);
    ShowOffers();
    // The crystals are spent already; the flight from the counter only shows it.
    const int flights = PlanCrystalPayout(price).flights;
    if (_crystalIcon && flights > 0)
        FlyController::SpawnFlyS(FLIGHT_SORTING_ORDER, flights, *_crystalIcon, item->GetTransform(),
                                 FlyController::Kind::Gem, nullptr, 1.0f,
                                 // The flight may outlive the page (the scene closing under it).
                                 [page = engine::Ref<GaragePage>(this), look] {
                                     if (GaragePage* self = page.Get())
                                         if (GarageItem* arrived = self->ItemOf(look))
                                             arrived->Pop();
                                 });
    else
        item->Pop();
}

void GaragePage::ShowOffers() {
    for (GarageItem* item : _items)
        item->Show(WheelGarage::Offer(item->Look()));
}

GarageItem* GaragePage::ItemOf(int look) const {
    // The result is null for a look that no cell offers, and the callers test for that.
    for (GarageItem* item : _items)
        if (item->Look() == look)
            return item;
    return nullptr;
}

void GaragePage::CloseAnimation() {
    // The pop-in may still be running if the page is closed early. Cells stay at the scale they
    // have reached, and the next Open() starts them from 0 again.
    _popIn.Kill();
    // The page is closed from the slide's end, so the showroom and the cells stay up while the
    // panel leaves.
    Slide(_hidePosition, engine::Ease::InBack, 0, [this] { Close(); });
}

void GaragePage::Close() {
    GarageShowroom::Hide();
    for (GarageItem* item : _items)
        item->ShowConfirm(false);
    BasePage::Close();
}

void GaragePage::Slide(const engine::Vec3& to, engine::Ease ease, float alpha,
                       std::function<void()> onComplete) {
    // Opening and closing share this one tween, so a new slide ends the old one and the two never
    // pull the panel in opposite directions.
    _slide.Kill();
    _slide = PanelSlide::Start(*this, {_panel, _canvasGroup, _backImage, _duration}, to, ease, alpha,
                               std::move(onComplete));
}

void GaragePage::Describe(engine::TypeBuilder<GaragePage>& type) {
    type.template Inherit<BasePage>()
        .Field("_itemTemplate", &GaragePage::_itemTemplate)
        .Field("_grid", &GaragePage::_grid)
        .Field("_backs", &GaragePage::_backs)
        .Field("_panel", &GaragePage::_panel)
        .Field("_canvasGroup", &GaragePage::_canvasGroup)
        .Field("_backImage", &GaragePage::_backImage)
        .Field("_crystals", &GaragePage::_crystals)
        .Field("_crystalIcon", &GaragePage::_crystalIcon)
        .Field("_duration", &GaragePage::_duration);
}

} // namespace game
