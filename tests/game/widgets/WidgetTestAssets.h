#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace widget_test {

// A throw-away asset folder that the resource store reads from while it lives.
class TestAssets {
public:
    TestAssets();
    ~TestAssets();
    TestAssets(const TestAssets&) = delete;
    TestAssets& operator=(const TestAssets&) = delete;

    // Writes <folder>/<path>.json and forgets what the store had cached.
    void Write(const std::string& path, const nlohmann::json& content) const;
    // Points the store at the folder alone (the fixture's reset may have undone it).
    void Use() const;
    const std::string& Folder() const { return _folder; }

private:
    std::string _folder;
};

} // namespace widget_test
