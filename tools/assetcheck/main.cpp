// assetcheck: loads every asset and template of the game's asset folder and
// reports what would go wrong at run time. Exits 0 when the data is sound,
// 1 when problems were found, 2 on bad arguments.
#include "engine/core/Log.h"
#include "game/boot/GameBoot.h"
#include "tools/assetcheck/AssetChecker.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    CLI::App app{"Checks the game's assets and templates"};
    const char* fromEnvironment = std::getenv("ROLLCRUSH_ASSETS");
    std::string folder = fromEnvironment ? fromEnvironment : "assets";
    app.add_option("--assets", folder, "the asset folder to check")->check(CLI::ExistingDirectory);
    bool quiet = false;
    app.add_flag("--quiet", quiet, "print only the problems");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    // The checker reports the engine's error lines itself.
    engine::Log::SetEchoErrors(false);
    engine::Log::SetEchoInfo(false);
    game::GameBoot::RegisterComponents();
    assetcheck::AssetChecker checker(folder);
    const auto& problems = checker.Run();
    for (const auto& p : problems)
        std::printf("%s: %s\n", p.where.c_str(), p.what.c_str());
    if (!quiet || !problems.empty())
        std::printf("assetcheck: %zu problem%s in %s (%d files read, %d templates built)\n", problems.size(),
                    problems.size() == 1 ? "" : "s", folder.c_str(), checker.filesRead,
                    checker.templatesBuilt);
    return problems.empty() ? 0 : 1;
}
