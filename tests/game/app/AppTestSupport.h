#pragma once

// A temporary data and asset folder for the application tests, so that a test
// never reads the game's real assets or writes the player's real folder.
#include "engine/assets/Resources.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app_tests {

using testing_support::TempFolder;

// Points the resource store at an empty folder and the data folder at another.
struct IsolatedFolders {
    TempFolder assets;
    TempFolder data;
    IsolatedFolders() {
        engine::Resources::SetRoot(assets.String());
        engine::Resources::Clear();
        engine::DataFolder::SetPath(data.String());
    }
    // The analytics reports written so far, one JSON object per line.
    std::vector<nlohmann::json> Reports() const {
        std::vector<nlohmann::json> reports;
        std::ifstream in(data.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            reports.push_back(nlohmann::json::parse(line));
        return reports;
    }
};

} // namespace app_tests
