/*
 * Swaps the shop's lower panel when the tab changes. Awake pairs the two scene lists and indexes
 * the panels by tab, and Start brings up the first one. After that each tab event looks up a panel
 * and hands it to ChangeState, which builds the shrink, swap and grow sequence. _currentState
 * changes only in ChangeInfo, so during the shrink it still names the outgoing panel.
 */
#include "game/screens/shop/ShopDownStateChanger.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/screens/shop/ShopPage.h"

namespace game {

void ShopDownStateChanger::Awake() {
    _data.clear();
    if (_dataStates.size() != _dataPanels.size())
        engine::Log::ErrorF("ShopDownStateChanger \"{}\": {} tabs but {} panels; the extra ones are ignored",
                            GetGameObject().name(), _dataStates.size(), _dataPanels.size());
    for (std::size_t i = 0; i < _dataStates.size() && i < _dataPanels.size(); ++i)
        _data.push_back({_dataStates[i], _dataPanels[i]});
    // The total time is split evenly: the default of 1 gives 0.5 to the shrink and 0.5 to the
    // grow.
    _cashAnimationTime = _animationTime * 0.5f;
    _shopPageStateChanged = engine::Connect(ShopPage::ShopPageStateChanged,
                                            [this](ShopPageState state) { ShopPageStateChanged(state); });
    CashTitles();
}

void ShopDownStateChanger::Start() {
    // Reads the page's tab directly, because an event raised before Awake connected would have
    // been missed.
    ChangeState(FindDataShopTitle(_shopPage ? _shopPage->GetShopPageState() : ShopPageState::REGULAR));
}

void ShopDownStateChanger::OnDestroy() {
    _shopPageStateChanged.Disconnect();
    // The sequence's callback captures this component, so it must not outlive it.
    _changeState.Kill();
}

void ShopDownStateChanger::CashTitles() {
    for (const DownStateChanger& data : _data) {
        // Hiding comes before the duplicate check, so a refused panel is hidden as well.
        if (data.State)
            data.State->SetActive(false);
        // emplace keeps the first entry for a tab, even one with a null panel; the lookup treats
        // that entry as absent.
        if (!ShopStates.emplace(data.ShopPageState, data.State).second)
            engine::Log::ErrorF("ShopDownStateChanger \"{}\": a second panel for {} is refused",
                                GetGameObject().name(), engine::EnumName(data.ShopPageState));
    }
}

void ShopDownStateChanger::ShopPageStateChanged(ShopPageState state) {
    ChangeState(FindDataShopTitle(state));
}

// ChangeState uses its argument without a null check, which is why a tab with no panel gets an
// empty object instead of null.
engine::GameObject* ShopDownStateChanger::FindDataShopTitle(ShopPageState state) {
    if (auto it = ShopStates.find(state); it != ShopStates.end() && it->second)
        return it->second;
    engine::Log::ErrorF("Ключ {0} не был закеширован", engine::EnumName(state));
    // Made under this panel so that it lives and dies with the page.
    engine::GameObject* empty = engine::GameObject::Create("Empty " + engine::EnumName(state));
    empty->transform().SetParent(&GetTransform(), false);
    return empty;
}

void ShopDownStateChanger::ChangeState(engine::GameObject* updateState) {
    // Ends the previous swap first, so that two sequences never scale the panels at once.
    _changeState.Kill();
    auto sequence = engine::Sequence::Create().SetTarget(*this);
    // On the first call there is nothing to shrink: the swap happens at once and the sequence
    // holds only the grow.
    if (_currentState)
        sequence.Append(engine::Tweens::Scale(_currentState->transform(), 0.0f, _cashAnimationTime)
                            .OnComplete([this, updateState] { ChangeInfo(updateState); }));
    else
        ChangeInfo(updateState);
    sequence.Append(engine::Tweens::Scale(updateState->transform(), 1.0f, _cashAnimationTime));
    _changeState = sequence;
}

void ShopDownStateChanger::ChangeInfo(engine::GameObject* updateState) {
    // Hide first, show second: if both are the same object, it ends up active.
    if (_currentState)
        _currentState->SetActive(false);
    updateState->SetActive(true);
    _currentState = updateState;
}

void ShopDownStateChanger::Describe(engine::TypeBuilder<ShopDownStateChanger>& type) {
    type.Field("_shopPage", &ShopDownStateChanger::_shopPage)
        .Field("_dataStates", &ShopDownStateChanger::_dataStates)
        .Field("_dataPanels", &ShopDownStateChanger::_dataPanels)
        .Field("_animationTime", &ShopDownStateChanger::_animationTime);
}

} // namespace game
