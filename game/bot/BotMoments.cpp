#include "game/bot/BotMoments.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace game {

void BotMoments::Ask(const std::string& name, float now, float delay) {
    if (_prefix.empty() || std::find(_asked.begin(), _asked.end(), name) != _asked.end())
        return;
    _asked.push_back(name);
    _pending.push_back({name, now + delay});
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
        it = _pending.erase(it);
    }
}

} // namespace game
