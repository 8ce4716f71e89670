#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "game/widgets/buttons/ButtonsData.h"

#include <map>
#include <string>

namespace game {

// The ad-button backings by colour, cached from the button table once at
// start-up. Ad buttons take their sprites from here and refresh when the
// cache is filled.
class ButtonStates {
public:
    // Raised after every fill of the cache.
    static inline engine::Event<> DataUpdated;
    // Whether the cache has been filled.
    static inline bool IsInit = false;

    // Fills the cache and marks it filled; called once by the start-up sequence.
    static void Init();
    // Fills the cache from the button table (the first record of a colour wins), then raises DataUpdated.
    static void CashStates();
    // The record of a colour; a colour without one is logged and gives an empty record.
    static ButtonStatesData GetValue(BackButtonState state);

private:
    static inline std::map<BackButtonState, ButtonStatesData> _datas;
    static inline std::string _source; // " (where the table came from)", for messages
    static inline engine::ResetHook _reset{[] {
        DataUpdated.Clear();
        IsInit = false;
        _datas.clear();
        _source.clear();
    }};
};

} // namespace game
