/*
 * Draws one garage cell and plays its small animations, while the decisions stay with the page.
 * Show() turns an offer into texts, badges and colour, and always ends with the confirm control
 * down. The confirming flag kept here is what the page checks before it accepts a purchase, and
 * both tweens are killed with the cell.
 */
#include "game/screens/garage/GarageItem.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/widgets/buttons/ButtonScript.h"

#include <string>

namespace game {
namespace {
constexpr float SHAKE_SECONDS = 0.4f;
constexpr float SHAKE_STRENGTH = 22;
constexpr float POP_SECONDS = 0.35f;
} // namespace

void GarageItem::OnDestroy() {
    _shake.Kill();
    _pop.Kill();
}

void GarageItem::SetLook(int look) {
    // A number that is no look falls back to the default one, so Show() can look up `_look`
    // without a check.
    _look = WheelLooks::IsLook(look) ? look : WheelLooks::DEFAULT_LOOK;
}

void GarageItem::Show(WheelOffer offer) {
    const WheelLook& look = WheelLooks::Get(_look);
    // The selected look is owned too, so it shows the owned mark as well as its badge, and no
    // price.
    const bool owned = offer == WheelOffer::Selected || offer == WheelOffer::Owned;
    if (_name)
        _name->SetText(look.Name);
    if (_price)
        _price->SetText(std::to_string(look.Price));
    if (_priceRow)
        _priceRow->GetGameObject().SetActive(!owned);
    if (_owned)
        _owned->SetActive(owned);
    if (_selectedBadge)
        _selectedBadge->SetActive(offer == WheelOffer::Selected);
    if (_back)
        _back->color = offer == WheelOffer::Selected ? _selectedColor : _backColor;
    ShowConfirm(false);
}

void GarageItem::ShowConfirm(bool show) {
    // A repeated call does nothing, so a second tap does not restart the appear animation.
    if (show == _confirming)
        return;
    // Set even when the cell has no confirm control, so IsConfirming() follows the request and not
    // the widget.
    _confirming = show;
    if (!_confirm)
        return;
    if (show) {
        _confirm->GetGameObject().SetActive(true);
        _confirm->AppearAnimated();
    } else {
        _confirm->Hide(false);
        _confirm->GetGameObject().SetActive(false);
    }
}

void GarageItem::ShakePrice() {
    if (!_priceRow)
        return;
    // A shake cut short is put back first: one that started from where the
    // last one left the row would make it creep.
    if (_shake.IsActive()) {
        _shake.Kill();
        _priceRow->SetLocalPosition(_priceRowPosition);
    } else {
        // With no shake running the row is at rest, so this is the position to return to.
        _priceRowPosition = _priceRow->localPosition();
    }
    _shake = engine::Tweens::ShakePosition(*_priceRow, SHAKE_SECONDS, engine::Vec3(SHAKE_STRENGTH, 0, 0), 14)
                 .SetTarget(*this);
}

void GarageItem::Pop() {
    _pop.Kill();
    // A pop cut short leaves the cell at some scale in between; starting again from 1 keeps quick
    // pops from adding up.
    GetTransform().SetLocalScale(engine::Vec3(1));
    _pop = engine::Tweens::PunchScale(GetTransform(), engine::Vec3(0.15f), POP_SECONDS).SetTarget(*this);
}

void GarageItem::Describe(engine::TypeBuilder<GarageItem>& type) {
    type.Field("_button", &GarageItem::_button)
        .Field("_confirm", &GarageItem::_confirm)
        .Field("_name", &GarageItem::_name)
        .Field("_price", &GarageItem::_price)
        .Field("_priceRow", &GarageItem::_priceRow)
        .Field("_owned", &GarageItem::_owned)
        .Field("_selectedBadge", &GarageItem::_selectedBadge)
        .Field("_backColor", &GarageItem::_backColor)
        .Field("_selectedColor", &GarageItem::_selectedColor);
}

} // namespace game
