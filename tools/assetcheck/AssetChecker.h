#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace assetcheck {

// One problem found in the game's data.
struct Problem {
    std::string where; // resource path or file
    std::string what;
};

// Loads every asset and template of an asset folder the way the game does
// and reports what would go wrong at run time: files that do not parse,
// templates with unknown components, fields or references, meshes and
// materials that do not build, chunk kinds the level generator can ask for
// but has no template for, duplicate template ids, rewards without a
// picture, and references to assets that do not exist.
class AssetChecker {
public:
    // `folder` becomes the only asset folder searched until the checker goes.
    explicit AssetChecker(std::string folder);
    ~AssetChecker();
    AssetChecker(const AssetChecker&) = delete;
    AssetChecker& operator=(const AssetChecker&) = delete;

    // Runs every check; the problems found, in the order met.
    const std::vector<Problem>& Run();

    // Resource paths (without ".json") of every JSON file under a folder of the assets.
    std::vector<std::string> JsonUnder(const std::string& subfolder) const;
    // True when the asset folder holds this file (path relative to it, with extension).
    bool HasFile(const std::string& relativeFile) const;
    void Report(std::string where, std::string what);
    // Runs `step` and reports every error line it logs against `where`.
    void ReportLoggedErrors(const std::string& where, const std::function<void()>& step);

    // What the run looked at, for the summary.
    int filesRead = 0;
    int templatesBuilt = 0;

private:
    void CheckJsonFiles();
    void CheckMeshesAndMaterials();
    void CheckTemplates();

    std::string _folder;
    std::vector<Problem> _problems;
};

} // namespace assetcheck
