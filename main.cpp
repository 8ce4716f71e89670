// Start-up of the game binary: read the command line, seed the shared
// random generator, find the player's data folder, open the player storage,
// then run the frame loop until it ends, saving the storage on the way out.
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStorage.h"

#include <SDL.h>
#include <cstdio>

int main(int argc, char** argv) {
    const engine::CommandLine commandLine = engine::ParseCommandLine(argc, argv);
    if (commandLine.exit) {
        std::fprintf(commandLine.exitCode == 0 ? stdout : stderr, "%s\n", commandLine.message.c_str());
        return commandLine.exitCode;
    }
    const engine::Options& options = commandLine.options;
    if (options.seed)
        engine::Random::InitState(*options.seed);
    // SDL's event queue turns Ctrl+C into a quit, so the storage is saved on the way out.
    SDL_Init(SDL_INIT_EVENTS);
    engine::DataFolder::SetPath(options.dataDir);
    engine::PlayerStorage::Open(engine::DataFolder::File("player.db"));
    engine::SceneManager::CreateScene("Empty");
    const int exitCode = engine::Application::Run(options);
    engine::PlayerStorage::Close();
    SDL_Quit();
    return exitCode;
}
