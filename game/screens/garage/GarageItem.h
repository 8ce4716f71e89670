#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/progress/WheelGarage.h"

namespace engine {
template <typename T> class TypeBuilder;
class Image;
class Text;
} // namespace engine

namespace game {

class ButtonScript;

// One cell of the garage: a wheel look's name, its price (or "OWNED"), a
// badge and a golden back on the look the wheel wears, and a confirm control
// that comes up on the cell when the player taps a look they can afford. The
// look itself turns behind the cell, in the garage's 3D preview. Created by
// the garage page, which hears its taps and tells it what to show.
class GarageItem : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<GarageItem>& type);
    void OnDestroy() override;

    // Raised with the cell's look by a tap on the cell and on its confirm control.
    engine::Event<int> Clicked;
    engine::Event<int> ConfirmClicked;
    // Bound to the cell's own control and to its confirm control.
    void Click() { Clicked.Raise(_look); }
    void ConfirmClick() { ConfirmClicked.Raise(_look); }

    // Which look the cell offers.
    void SetLook(int look);
    int Look() const { return _look; }
    // Shows the look's name and what the garage offers for it; any confirm
    // control that was up goes down.
    void Show(WheelOffer offer);
    // Brings the confirm control up or takes it down.
    void ShowConfirm(bool show);
    bool IsConfirming() const { return _confirming; }
    // A short sideways shake of the price: the balance is short of it.
    void ShakePrice();
    // A pop of the cell: the look has just arrived.
    void Pop();

    // Scene data.
    ButtonScript* _button = nullptr;
    ButtonScript* _confirm = nullptr;
    // The back of the cell, which the page lays under the 3D preview.
    engine::Image* _back = nullptr;
    engine::Text* _name = nullptr;
    engine::Text* _price = nullptr;
    // The price and its crystal, shaken together.
    engine::Transform* _priceRow = nullptr;
    engine::GameObject* _owned = nullptr;
    engine::GameObject* _selectedBadge = nullptr;
    engine::Color _backColor{1, 1, 1, 0.18f};
    engine::Color _selectedColor{1, 0.82f, 0.25f, 0.45f};

private:
    int _look = WheelLooks::DEFAULT_LOOK;
    bool _confirming = false;
    engine::Vec3 _priceRowPosition{0};
    engine::Tween _shake;
    engine::Tween _pop;
};

} // namespace game
