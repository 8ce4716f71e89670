/*
 * Keeps a queue of named screenshots and saves each when the game clock reaches its due time. Ask
 * queues a name, Prepare requests frames while one is near or expected, and Update writes the
 * files and empties the queue.
 */
#include "game/bot/BotMoments.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace game {
namespace {
// A moment this close (game seconds) has its frames drawn, so the frame
// before it is due is there to save even at a low frame rate.
constexpr float DRAW_AHEAD_SECONDS = 0.1f;
} // namespace

bool BotMoments::Asked(const std::string& name) const {
    return std::find(_asked.begin(), _asked.end(), name) != _asked.end();
}

void BotMoments::Ask(const std::string& name, float now, float delay) {
    if (_prefix.empty() || Asked(name))
        return;
    // The wait is over; a name left in _expected would make Prepare request every frame from here
    // on.
    std::erase(_expected, name);
    _asked.push_back(name);
    _pending.push_back({name, now + delay});
}

void BotMoments::Expect(const std::string& name) {
    if (_prefix.empty() || Asked(name) ||
        std::find(_expected.begin(), _expected.end(), name) != _expected.end())
        return;
    _expected.push_back(name);
}

void BotMoments::Prepare(float now) const {
    if (engine::Renderer::drawsEveryFrame())
        return;
    // A moment asked at 12.0 with a delay of 0.5 is due at 12.5, so frames are requested from 12.4
    // on.
    const bool near = std::any_of(_pending.begin(), _pending.end(),
                                  [now](const Pending& p) { return now + DRAW_AHEAD_SECONDS >= p.due; });
    if (near || !_expected.empty())
        engine::Renderer::RequestFrame();
}

void BotMoments::Update(float now) {
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (now < it->due) {
            ++it;
            continue;
        }
        const std::string path = _prefix + "-" + it->name + ".png";
        if (engine::Renderer::Screenshot(path))
            engine::Log::Info("autoplay: saved " + path);
        // Dropped even when the screenshot failed: the name stays in _asked, so it is not tried
        // again.
        it = _pending.erase(it);
    }
}

} // namespace game
