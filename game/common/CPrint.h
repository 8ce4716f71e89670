#pragma once

#include <string_view>

namespace game {

// Writes a number to the debug log under a label that says what it is; the
// player data logs every new crystal balance through it so a session's
// payouts can be read back ("Crystal balance: 1250").
class CPrint {
public:
    // Logs "<label>: <val>" as an information line.
    static void print(std::string_view label, int val);
};

} // namespace game
