#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/screens/shop/DownStateChanger.h"

#include <map>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

class ShopPage;

// The shop's lower panel, one per tab: on every tab change the shown panel
// shrinks away, the new tab's panel takes its place and grows in. The panels
// are scene data, hidden and cached by tab when the component is created.
class ShopDownStateChanger : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ShopDownStateChanger>& type);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hides every panel and caches it under its tab; a second panel for a tab is refused, logged.
    void CashTitles();
    void ShopPageStateChanged(ShopPageState state);
    // The tab's panel; a new empty object, logged, when the tab has none.
    engine::GameObject* FindDataShopTitle(ShopPageState state);
    // Shrinks the shown panel (if any), swaps, grows the new one.
    void ChangeState(engine::GameObject* updateState);
    // Hides the shown panel and shows `updateState` in its place.
    void ChangeInfo(engine::GameObject* updateState);

    engine::GameObject* CurrentState() const { return _currentState; }

    // Scene data: the panels as pairs of tab and panel, in two lists of the same length.
    ShopPage* _shopPage = nullptr;
    std::vector<ShopPageState> _dataStates;
    std::vector<engine::GameObject*> _dataPanels;
    float _animationTime = 1;

    std::vector<DownStateChanger> _data;
    std::map<ShopPageState, engine::GameObject*> ShopStates;

private:
    engine::Sequence _changeState;
    engine::GameObject* _currentState = nullptr;
    float _cashAnimationTime = 0.5f;
    engine::ScopedConnection _shopPageStateChanged;
};

} // namespace game
