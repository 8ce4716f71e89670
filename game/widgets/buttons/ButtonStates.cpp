#include "game/widgets/buttons/ButtonStates.h"

#include "engine/assets/Resources.h"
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
    const std::vector<ButtonStatesData>& table = ButtonsData::ButtonStatesDatas();
    // The messages end with where the table came from (a missing or malformed file says so).
    const std::string source = engine::Resources::Provenance<ButtonsData>(ButtonsData::ResourcePath);
    _source = source.empty() ? std::string() : " (" + source + ")";
    for (const ButtonStatesData& data : table) {
        if (!_datas.emplace(data.ButtonStates, data).second)
            engine::Log::ErrorF("Ключ уже есть в дате {0}{1}", engine::EnumName(data.ButtonStates), _source);
    }
    DataUpdated.Raise();
}

ButtonStatesData ButtonStates::GetValue(BackButtonState state) {
    if (auto it = _datas.find(state); it != _datas.end())
        return it->second;
    engine::Log::ErrorF("Ключа нету в кеше {0}{1}", engine::EnumName(state), _source);
    return {};
}

} // namespace game
