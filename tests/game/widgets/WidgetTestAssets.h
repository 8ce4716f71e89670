#pragma once

#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>
#include <string>

namespace widget_test {

// A throw-away asset folder that the resource store reads from while it lives.
class TestAssets {
public:
    TestAssets();

    // Writes <folder>/<path>.json and forgets what the store had cached.
    void Write(const std::string& path, const nlohmann::json& content) const;
    // Points the store at the folder alone (the fixture's reset may have undone it).
    void Use() const;
    std::string Folder() const { return _folder.String(); }

private:
    testing_support::TempFolder _folder;
};

} // namespace widget_test
