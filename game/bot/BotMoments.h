#pragma once

#include <string>
#include <vector>

namespace game {

// Screenshots of the moments of a bot's run that show the game best: the
// title face, the first level under way, an object being crushed, each kind
// before and after its crush, the hazards, a death, the lose page, the
// finish page while its box fills, the reward page, the shop's tabs, the
// chest room, an advert. Each moment is saved
// once, as "<prefix>-<moment>.png", after a short delay that lets the moment
// develop on screen. With an empty prefix nothing is saved.
//
// A moment saves the frame drawn just before it is due. Where frames are
// drawn only on demand (headless), the bot asks for the frames around a
// moment to be drawn: those of a moment due soon, and those while a moment
// that is taken the instant it shows (Expect) is awaited.
class BotMoments {
public:
    explicit BotMoments(std::string prefix) : _prefix(std::move(prefix)) {}

    // Asks for the moment `name` to be saved `delay` game seconds after `now`
    // (once per run: later asks are ignored).
    void Ask(const std::string& name, float now, float delay);
    // Announces a moment that will be asked with no delay once it shows.
    void Expect(const std::string& name);
    // Asks for this frame to be drawn when a moment is near; call it every frame.
    void Prepare(float now) const;
    // Saves the moments that are due.
    void Update(float now);
    // True when the run saves its moments.
    bool IsOn() const { return !_prefix.empty(); }

private:
    struct Pending {
        std::string name;
        float due = 0;
    };
    bool Asked(const std::string& name) const;

    std::string _prefix;
    std::vector<std::string> _asked;
    std::vector<std::string> _expected;
    std::vector<Pending> _pending;
};

} // namespace game
