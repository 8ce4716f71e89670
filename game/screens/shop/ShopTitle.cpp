/*
 * Keeps a title in step with the shop's current tab. Awake subscribes to the static tab event and
 * fills the cache; Start plays the first swap, and later events take the same path: look up the
 * tab's record, shrink, write colour and text, grow back. The cache and the half duration must be
 * ready before the first swap.
 */
#include "game/screens/shop/ShopTitle.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/shop/ShopPage.h"

namespace game {

void ShopTitle::Awake() {
    _shopPageStateChanged = engine::Connect(ShopPage::ShopPageStateChanged,
                                            [this](ShopPageState state) { ShopPageStateChanged(state); });
    // Shrink and growth each take half of the total: the default of 1 gives 0.5 s down and 0.5 s
    // up.
    _cashAnimationTime = _animationTime * 0.5f;
    CashTitles();
}

void ShopTitle::Start() {
    ChangeState(FindDataShopTitle(_shopPage ? _shopPage->GetShopPageState() : ShopPageState::REGULAR));
}

void ShopTitle::OnDestroy() {
    // The event is static and the callbacks capture this, so the connection and the sequence must
    // both end with the component.
    _shopPageStateChanged.Disconnect();
    _changeState.Kill();
}

void ShopTitle::CashTitles() {
    for (const DataShopTitle& data : _data) {
        if (ShopTitles.contains(data.ShopPageState)) {
            engine::Log::ErrorF(" Ключ уже есть в списке {0}", engine::EnumName(data.ShopPageState));
            return;
        }
        ShopTitles.emplace(data.ShopPageState, data);
    }
}

void ShopTitle::ShopPageStateChanged(ShopPageState state) {
    ChangeState(FindDataShopTitle(state));
}

DataShopTitle ShopTitle::FindDataShopTitle(ShopPageState state) {
    if (auto it = ShopTitles.find(state); it != ShopTitles.end())
        return it->second;
    engine::Log::ErrorF("Ключ {0} не был закеширован", engine::EnumName(state));
    return DataShopTitle{};
}

void ShopTitle::ChangeState(DataShopTitle dataShopTitle) {
    // Drops a swap still running, so that on quick tab changes an older record is not written
    // after the newer one.
    _changeState.Kill();
    _changeState = engine::Sequence::Create()
                       .SetTarget(*this)
                       .Append(engine::Tweens::Scale(GetTransform(), 0.0f, _cashAnimationTime)
                                   .OnComplete([this, data = std::move(dataShopTitle)] { ChangeInfo(data); }))
                       .Append(engine::Tweens::Scale(GetTransform(), 1.0f, _cashAnimationTime));
}

// Runs between the two tweens, at scale zero, where the change of text and tint cannot be seen.
void ShopTitle::ChangeInfo(const DataShopTitle& dataShopTitle) {
    if (_backgroundImage)
        _backgroundImage->color = dataShopTitle.Color;
    if (_title)
        _title->SetText(dataShopTitle.Message);
}

void ShopTitle::Describe(engine::TypeBuilder<ShopTitle>& type) {
    type.Field("_shopPage", &ShopTitle::_shopPage)
        .Field("_data", &ShopTitle::_data)
        .Field("_backgroundImage", &ShopTitle::_backgroundImage)
        .Field("_title", &ShopTitle::_title)
        .Field("_animationTime", &ShopTitle::_animationTime);
}

} // namespace game
