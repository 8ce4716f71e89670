#pragma once

#include <string>
#include <vector>

namespace game {

// Screenshots of the moments of a bot's run that show the game best: the
// first level under way, an object being crushed, a death, the lose page,
// the finish page while its box fills, the reward page. Each moment is saved
// once, as "<prefix>-<moment>.png", after a short delay that lets the moment
// develop on screen. With an empty prefix nothing is saved.
class BotMoments {
public:
    explicit BotMoments(std::string prefix) : _prefix(std::move(prefix)) {}

    // Asks for the moment `name` to be saved `delay` game seconds after `now`
    // (once per run: later asks are ignored).
    void Ask(const std::string& name, float now, float delay);
    // Saves the moments that are due.
    void Update(float now);

private:
    struct Pending {
        std::string name;
        float due = 0;
    };
    std::string _prefix;
    std::vector<std::string> _asked;
    std::vector<Pending> _pending;
};

} // namespace game
