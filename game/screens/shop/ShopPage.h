#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "game/screens/BasePage.h"
#include "game/screens/shop/ShopPageState.h"

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
class Image;
class SnapScrollView;
} // namespace engine

namespace game {

class UnlockRandom;

// The shop: the rewards of the catalogue on three tabs (REGULAR, EPIC,
// LEGENDARY) that the player pages through with the arrows or by swiping,
// each cell showing whether its reward is unlocked. Its panel slides up from
// below as it opens and back down as it closes; while it is open the 3D
// display of the newest reward is shown and the wheel gets no input. Opened
// from the title face of the game page; its close control goes back there.
class ShopPage : public BasePage {
public:
    // Raised with the tab after every write of the tab, also when it did not change.
    static inline engine::Event<ShopPageState> ShopPageStateChanged;

    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ShopPage>& type);
    void Awake() override;
    void OnDestroy() override;
    void Open() override;

    // The sideways view began to snap: the tab follows its page and the arrows
    // show where there is a tab to go to. `index` is not read.
    void OnSelectionChangeStartEvent(int index);
    // Bound to the close control: back to the game page.
    void CloseButtonClick();
    // Bound to the arrows: the previous and the next tab.
    void LeftButtonClick();
    void RightButtonClick();

    ShopPageState GetShopPageState() const { return _shopPageState; }
    // Stores the tab and raises ShopPageStateChanged.
    void SetShopPageState(ShopPageState state);

    // Scene data.
    engine::GameObject* _leftButton = nullptr;
    engine::GameObject* _rightButton = nullptr;
    engine::Image* _backImage = nullptr;
    UnlockRandom* _unlockRandom = nullptr;
    engine::SnapScrollView* _horizontalScrollSnap = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    engine::Transform* _panel = nullptr;
    float _duration = 1;

    engine::Vec3 HidePosition() const { return _hidePosition; }
    engine::Vec3 ShowPosition() const { return _showPosition; }

protected:
    void CloseAnimation() override;
    void Close() override;

private:
    void Slide(const engine::Vec3& to, engine::Ease ease, float alpha, std::function<void()> onComplete);

    engine::Vec3 _hidePosition{0, -1800, 0};
    engine::Vec3 _showPosition{0};
    ShopPageState _shopPageState = ShopPageState::REGULAR;
    engine::Sequence _slide;
    engine::ScopedConnection _selectionChangeStarted;
};

} // namespace game
