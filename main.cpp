// Start-up of the game binary: read the command line (the engine's options
// and the game's), check that the asset folder and the data every level is
// built from are there, seed the shared random generator, find the player's
// data folder and open the player storage, start the renderer (a window, or
// the offscreen driver when headless), the input and the sound, bring the game up,
// optionally hand it to the bot, then run the frame loop until the window
// closes, the bot is done or the frame limit is hit.
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStorage.h"
#include "game/boot/CoreData.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameOptions.h"
#include "game/boot/PageQuery.h"
#include "game/bot/AutoPlayer.h"
#include "game/kit/Tarvo.h"

#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
constexpr int EXIT_NO_DISPLAY = 2;
constexpr int EXIT_BAD_DATA = 2;
constexpr int EXIT_NO_GAME = 1;
constexpr int EXIT_IN_USE = 2;
constexpr int EXIT_NOT_SAVED = 3;

// Saves what the player has (a step of progress left halfway is not saved),
// then takes the game down as a reset does it: every object hears OnDestroy,
// routines end, the renderer closes. False when that last save failed.
bool ShutDown() {
    const bool saved = engine::PlayerStorage::Close();
    engine::Reset::All();
    SDL_Quit();
    return saved;
}

void PrintNoDisplay() {
    std::fprintf(stderr, "rollcrush: no display is available for the game's window.\n"
                         "Run it headless instead, for example:\n"
                         "  rollcrush --headless --frames 600 --screenshot shot.png\n"
                         "  rollcrush --headless --autoplay 3\n");
}

// Starts the renderer; false when a window was asked for and none can be opened.
// A headless run has nobody watching: it draws nothing unless a picture is
// asked for, and then only the frames that are saved (the last one, and the
// bot's moments), on the offscreen driver.
bool StartRenderer(const engine::Options& options) {
    engine::RendererOptions renderer;
    renderer.headless = options.headless;
    renderer.width = options.windowWidth;
    renderer.height = options.windowHeight;
    renderer.renderScale = options.renderScale;
    if (options.headless) {
        renderer.drawOnDemand = true;
        renderer.nullBackend = options.screenshot.empty();
        const std::optional<std::int64_t> frames = options.frames;
        renderer.drawFrame = [frames] {
            return engine::Application::isQuitting() ||
                   (frames && engine::Application::framesRun() + 1 >= *frames);
        };
    }
    if (engine::Renderer::Init(renderer) || renderer.nullBackend)
        return true;
    if (!options.headless)
        return false;
    std::fprintf(stderr, "rollcrush: no OpenGL ES 3.0 for the offscreen driver; running on the null "
                         "renderer (the game plays, nothing is drawn, --screenshot has no picture).\n");
    return true;
}

#ifdef __EMSCRIPTEN__
// The page hands its address query over as name, value pairs (web/index.html);
// they become the command line as PageQuery allows. The developer panel is
// honoured in a developer build or on a copy served from this machine.
game::PageQuery::Result PageCommandLine(int argc, char** argv) {
#ifdef ROLLCRUSH_DEVELOPER_BUILD
    const bool debugAllowed = true;
#else
    const bool debugAllowed = game::PageQuery::IsLocalHost(emscripten_run_script_string("location.hostname"));
#endif
    return game::PageQuery::CommandLine(
        game::PageQuery::FromPairs(std::vector<std::string>(argv + 1, argv + argc)), debugAllowed);
}
#endif
} // namespace

int main(int argc, char** argv) {
    game::GameOptions gameOptions;
#ifdef __EMSCRIPTEN__
    const game::PageQuery::Result page = PageCommandLine(argc, argv);
    std::vector<const char*> pageArgv{argv[0]};
    for (const std::string& argument : page.arguments)
        pageArgv.push_back(argument.c_str());
    const engine::CommandLine commandLine = engine::ParseCommandLine(
        static_cast<int>(pageArgv.size()), pageArgv.data(), gameOptions.CommandLine());
#else
    const engine::CommandLine commandLine = engine::ParseCommandLine(argc, argv, gameOptions.CommandLine());
#endif
    if (commandLine.exit) {
        std::fprintf(commandLine.exitCode == 0 ? stdout : stderr, "%s\n", commandLine.message.c_str());
        return commandLine.exitCode;
    }
    const engine::Options& options = commandLine.options;
    // The log goes to stderr; the game itself reads none of it back.
    engine::Log::SetCapture(false);
#ifdef __EMSCRIPTEN__
    for (const std::string& note : page.notes)
        engine::Log::Info(note);
#endif
    // A built game reads its assets from one folder and says which.
    const engine::AssetRoot assets = engine::Resources::DefaultRoot();
    if (!assets.dir.empty() && !std::filesystem::is_directory(assets.dir)) {
        std::fprintf(stderr,
                     "rollcrush: there is no asset folder at %s (%s); set ROLLCRUSH_ASSETS to the game's "
                     "asset folder\n",
                     assets.dir.c_str(), assets.reason.c_str());
        return EXIT_BAD_DATA;
    }
    engine::Log::InfoF("Assets: {} ({})", assets.dir.empty() ? "." : assets.dir, assets.reason);
    // Data without which no level can be built stops the game here, by name,
    // rather than offering a start page with nothing to play.
    if (const std::vector<std::string> problems = game::CoreData::Problems(); !problems.empty()) {
        for (const std::string& problem : problems)
            std::fprintf(stderr, "rollcrush: %s\n", problem.c_str());
        std::fprintf(stderr,
                     "rollcrush: the game's data in %s cannot build a level; reinstall the game "
                     "or point ROLLCRUSH_ASSETS at a complete asset folder\n",
                     assets.dir.empty() ? "the application package" : assets.dir.c_str());
        return EXIT_BAD_DATA;
    }
    if (options.seed)
        engine::Random::InitState(*options.seed);
    // SDL's event queue turns Ctrl+C into a quit, so the storage is saved on the way out.
    SDL_Init(SDL_INIT_EVENTS);
    engine::DataFolder::SetPath(options.dataDir);
    // A second copy on the same folder would overwrite the first one's
    // progress; it leaves the save alone and stops before anything starts.
    if (!engine::PlayerStorage::Open(engine::DataFolder::File("player.db")) &&
        engine::PlayerStorage::HeldByAnotherCopy()) {
        std::fprintf(stderr,
                     "rollcrush: another copy of the game is running on the data folder %s; close it first, "
                     "or give this one another --data-dir\n",
                     engine::DataFolder::Path().c_str());
        SDL_Quit();
        return EXIT_IN_USE;
    }

    if (!StartRenderer(options)) {
        ShutDown();
        PrintNoDisplay();
        return EXIT_NO_DISPLAY;
    }
    engine::SdlInputSource::Attach();
    // A page may start sound only after the player's first gesture. A desktop
    // window opens its device once its first frame is shown, which opening
    // the device would delay; headless runs open SDL's dummy driver now.
#ifdef __EMSCRIPTEN__
    engine::Audio::OpenOnFirstGesture(options.headless);
#else
    if (options.headless)
        engine::Audio::Open(true);
    else
        engine::Audio::OpenAfterFirstFrame(false);
#endif
    game::Tarvo::SetMode(gameOptions.AdsMode());

    game::GameBoot::SetDebugPanel(gameOptions.debug);
    if (!game::GameBoot::Start()) {
        ShutDown();
        return EXIT_NO_GAME;
    }
    if (gameOptions.autoplay) {
        game::AutoPlayerSettings bot;
        bot.levels = *gameOptions.autoplay;
        bot.reportPath = gameOptions.report;
        if (options.seed)
            bot.seed = *options.seed;
        // With a screenshot asked for, the bot also keeps the moments of its run beside it.
        if (!options.screenshot.empty()) {
            const std::string& shot = options.screenshot;
            const bool png = shot.size() > 4 && shot.compare(shot.size() - 4, 4, ".png") == 0;
            bot.momentsPrefix = png ? shot.substr(0, shot.size() - 4) : shot;
        }
        game::AutoPlayer::Launch(bot);
    }

    const int exitCode = engine::Application::Run(options);
    if (!options.screenshot.empty() && !engine::Renderer::Screenshot(options.screenshot))
        std::fprintf(stderr, "rollcrush: the screenshot %s was not saved\n", options.screenshot.c_str());
    const int botExit = gameOptions.autoplay ? game::AutoPlayer::ExitCode() : 0;
    // Progress the player made and the file never got is a failure of the
    // run, whatever else went well.
    if (!ShutDown())
        return EXIT_NOT_SAVED;
    return exitCode != 0 ? exitCode : botExit;
}
