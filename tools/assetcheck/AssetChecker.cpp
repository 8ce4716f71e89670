/*
 * Walks an asset folder, loads what it finds through the engine and gathers the failures as a list
 * of problems. Most passes find trouble through the engine's log: a step runs with capture
 * cleared, and each error line it leaves becomes a problem. Engine state is global, so it is reset
 * when a checker is made and again when it goes.
 */
#include "tools/assetcheck/AssetChecker.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "tools/assetcheck/LevelDataChecks.h"

#include <algorithm>
#include <filesystem>

namespace assetcheck {

namespace fs = std::filesystem;

AssetChecker::AssetChecker(std::string folder) : _folder(std::move(folder)) {
    engine::Reset::All();
    // Uses the member, because the parameter has already been moved from.
    engine::Resources::SetRoot(_folder);
}

AssetChecker::~AssetChecker() {
    engine::Reset::All();
}

// A missing subfolder gives an empty list, not an error.
std::vector<std::string> AssetChecker::JsonUnder(const std::string& subfolder) const {
    std::vector<std::string> paths;
    const fs::path root = fs::path(_folder);
    std::error_code ec;
    if (!fs::is_directory(root / subfolder, ec))
        return paths;
    for (const auto& entry : fs::recursive_directory_iterator(root / subfolder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        // Relative to the asset root, not the subfolder: "meshes/ui/a.json" becomes "meshes/ui/a",
        // the form the loaders are given.
        std::string relative = fs::relative(entry.path(), root).replace_extension().generic_string();
        paths.push_back(std::move(relative));
    }
    // Directory order is unspecified; sorting keeps the report the same between runs.
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool AssetChecker::HasFile(const std::string& relativeFile) const {
    std::error_code ec;
    return fs::is_regular_file(fs::path(_folder) / relativeFile, ec);
}

void AssetChecker::Report(std::string where, std::string what) {
    _problems.push_back({std::move(where), std::move(what)});
}

// Don't nest calls: an inner one clears what the outer step has logged so far.
void AssetChecker::ReportLoggedErrors(const std::string& where, const std::function<void()>& step) {
    engine::Log::ClearCaptured();
    step();
    for (const engine::LogLine& line : engine::Log::Captured())
        if (line.level == engine::LogLevel::Error)
            Report(where, line.text);
    engine::Log::ClearCaptured();
}

// The reference is to a member that the next run clears.
const std::vector<Problem>& AssetChecker::Run() {
    _problems.clear();
    CheckJsonFiles();
    CheckMeshesAndMaterials();
    CheckTemplates();
    CheckLevelData(*this);
    return _problems;
}

void AssetChecker::CheckJsonFiles() {
    for (const std::string& path : JsonUnder("")) {
        ++filesRead;
        ReportLoggedErrors(path + ".json", [&] {
            if (!engine::Resources::LoadJson(path))
                engine::Log::Error("the file cannot be read as JSON");
        });
    }
}

void AssetChecker::CheckMeshesAndMaterials() {
    for (const std::string& path : JsonUnder("meshes"))
        ReportLoggedErrors(path, [&] {
            auto mesh = engine::Resources::Load<engine::Mesh>(path);
            if (mesh && mesh->triangleCount() == 0)
                engine::Log::Error("the mesh has no triangles");
        });
    // The result is dropped; only the errors logged while loading count.
    for (const std::string& path : JsonUnder("materials"))
        ReportLoggedErrors(path, [&] { engine::Material::Load(path); });
}

void AssetChecker::CheckTemplates() {
    for (const std::string& path : JsonUnder("templates")) {
        // Built under an inactive holder: every field, nested template and
        // reference is read and wired, but no behaviour runs.
        engine::GameObject* holder = engine::GameObject::Create("assetcheck");
        holder->SetActive(false);
        ReportLoggedErrors(path, [&] {
            if (engine::Templates::Instantiate(path, &holder->transform()))
                ++templatesBuilt;
        });
        // Done after the step, so errors logged here are not reported: the next step clears them.
        engine::GameObject::DestroyImmediate(holder);
    }
}

} // namespace assetcheck
