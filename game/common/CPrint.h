#pragma once

namespace game {

// Writes bare numbers to the debug log; the player data logs every new
// crystal balance through it so a session's payouts can be read back.
class CPrint {
public:
    // Logs the integer as an information line, nothing else.
    static void print(int val);
};

} // namespace game
