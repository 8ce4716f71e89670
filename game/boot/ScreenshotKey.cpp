#include "game/boot/ScreenshotKey.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"

#include <SDL_events.h>
#include <filesystem>
#include <string>
#include <system_error>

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
    if (engine::DataFolder::Path().empty()) {
        engine::Log::Error("Screenshot: the data folder cannot be written");
        return;
    }
    // Numbering goes on from the pictures already in the folder: an earlier
    // run's screenshot-1.png is the player's, never overwritten.
    static int number = 0;
    std::string path;
    std::error_code error;
    do
        path = engine::DataFolder::File("screenshot-" + std::to_string(++number) + ".png");
    while (std::filesystem::exists(path, error) || error);
    // The last drawn frame is the one on the screen.
    if (engine::Renderer::Screenshot(path))
        engine::Log::Info("Screenshot: " + path);
}
} // namespace

void ScreenshotKey::Attach() {
    if (!Attachment().Connected())
        Attachment() = engine::Connect(engine::Application::SdlEvent(), OnEvent);
}

} // namespace game
