#include "game/boot/ScreenshotKey.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"

#include <SDL_events.h>
#include <string>

namespace game {
namespace {
// Attached once per process: the frame loop's event stays subscribed for the whole run.
engine::ScopedConnection& Attachment() {
    static engine::ScopedConnection attachment;
    return attachment;
}

void OnEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat || event.key.keysym.sym != SDLK_F12)
        return;
    static int taken = 0;
    const std::string path = engine::DataFolder::File("screenshot-" + std::to_string(taken + 1) + ".png");
    if (path.empty()) {
        engine::Log::Error("Screenshot: the data folder cannot be written");
        return;
    }
    // The last drawn frame is the one on the screen.
    if (engine::Renderer::Screenshot(path)) {
        ++taken;
        engine::Log::Info("Screenshot: " + path);
    }
}
} // namespace

void ScreenshotKey::Attach() {
    if (!Attachment().Connected())
        Attachment() = engine::Connect(engine::Application::SdlEvent(), OnEvent);
}

} // namespace game
