#include "game/widgets/buttons/ButtonStates.h"

#include "engine/core/Log.h"

namespace game {

void ButtonStates::Init() {
    CashStates();
    IsInit = true;
}

void ButtonStates::CashStates() {
    // Each fill reads the table from scratch, so a second start-up does not
    // report every colour as a duplicate of itself.
    _datas.clear();
    for (const ButtonStatesData& data : ButtonsData::ButtonStatesDatas()) {
        if (!_datas.emplace(data.ButtonStates, data).second)
            engine::Log::ErrorF("Ключ уже есть в дате {0}", engine::EnumName(data.ButtonStates));
    }
    DataUpdated.Raise();
}

ButtonStatesData ButtonStates::GetValue(BackButtonState state) {
    if (auto it = _datas.find(state); it != _datas.end())
        return it->second;
    engine::Log::ErrorF("Ключа нету в кеше {0}", engine::EnumName(state));
    return {};
}

} // namespace game
