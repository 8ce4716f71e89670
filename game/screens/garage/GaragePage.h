#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/screens/BasePage.h"

#include <string>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
class Image;
} // namespace engine

namespace game {

class GarageItem;

// The garage: the wheel looks of the catalogue on one grid, each turning in
// the 3D preview behind its cell with its price or "OWNED", and the look the
// wheel wears marked. A tap on a look the balance cannot pay shakes its price
// and the crystal counter; a tap on one it can pay brings up the cell's
// confirm control, whose tap buys it (the crystals fly from the counter to
// the cell); a tap on an owned look selects it. The wheel on the road wears
// the selection at once. Its panel drops in from above as it opens, its
// cells popping in one by one, and rises away as it closes; while it is open
// the wheel gets no input. Opened from the title face of the game page; its
// close control goes back there.
class GaragePage : public BasePage {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<GaragePage>& type);
    void Awake() override;
    void OnDestroy() override;
    void Open() override;

    // Bound to the close control: back to the game page.
    void CloseButtonClick();
    // A tap on the cell of `look`, and on its confirm control.
    void ItemClicked(int look);
    void ConfirmClicked(int look);

    // The cells, in catalogue order (created when the page wakes).
    const std::vector<GarageItem*>& Items() const { return _items; }

    // Scene data.
    std::string _itemTemplate;
    engine::Transform* _grid = nullptr;
    // The cells' backs, one per look in catalogue order: drawn under the 3D
    // preview, so that no cell tints its wheel.
    engine::Transform* _backs = nullptr;
    engine::Transform* _panel = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    engine::Image* _backImage = nullptr;
    // The crystal counter: shaken when short, the start of the spent crystals' flight.
    engine::Transform* _crystals = nullptr;
    engine::Transform* _crystalIcon = nullptr;
    float _duration = 0.5f;

protected:
    void CloseAnimation() override;
    void Close() override;

private:
    void CreateItems();
    void ShowOffers();
    GarageItem* ItemOf(int look) const;
    void Slide(const engine::Vec3& to, engine::Ease ease, float alpha, std::function<void()> onComplete);

    std::vector<GarageItem*> _items;
    std::vector<engine::ScopedConnection> _clicks;
    engine::Vec3 _showPosition{0};
    engine::Vec3 _hidePosition{0, 1900, 0};
    engine::Sequence _slide;
    engine::Sequence _popIn;
    engine::Tween _counterShake;
};

} // namespace game
