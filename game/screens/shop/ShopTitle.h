#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/screens/shop/DataShopTitle.h"

#include <map>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
class Image;
class Text;
} // namespace engine

namespace game {

class ShopPage;

// The shop's title, which names the shown tab: on every tab change it
// shrinks away, takes the new tab's text and backdrop tint, and grows back.
// The titles of the tabs are scene data, cached by tab when it is created.
class ShopTitle : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ShopTitle>& type);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Caches the records by tab; a second record for a tab is logged and ends the caching.
    void CashTitles();
    void ShopPageStateChanged(ShopPageState state);
    // The tab's record; an empty one, logged, when the tab has none.
    DataShopTitle FindDataShopTitle(ShopPageState state);
    // Half-time shrink, swap, half-time grow.
    void ChangeState(DataShopTitle dataShopTitle);
    // The backdrop tint and the text of the record.
    void ChangeInfo(const DataShopTitle& dataShopTitle);

    // Scene data.
    ShopPage* _shopPage = nullptr;
    std::vector<DataShopTitle> _data;
    engine::Image* _backgroundImage = nullptr;
    engine::Text* _title = nullptr;
    float _animationTime = 1;

    std::map<ShopPageState, DataShopTitle> ShopTitles;

private:
    engine::Sequence _changeState;
    float _cashAnimationTime = 0.5f;
    engine::ScopedConnection _shopPageStateChanged;
};

} // namespace game
