#pragma once

#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>
#include <string>

namespace level_test {

// A throw-away asset folder for the level tests: tests write the templates
// and configuration assets they need as JSON, and the resource store reads
// only this folder until the next reset. Removed when the object goes.
class TestAssets {
public:
    TestAssets();

    // Writes `<folder>/<path>.json`.
    void Write(const std::string& path, const nlohmann::json& content) const;
    std::string Folder() const { return _folder.String(); }

private:
    testing_support::TempFolder _folder;
};

// Registers every component type the level tests instantiate.
void RegisterComponents();

// A chunk template with one NextPosition child at `exitX` (none when exitX < 0)
// and, when `probe`, a child carrying a ChunkProbe.
nlohmann::json ChunkTemplate(const std::string& type, const std::string& kind, int id, float exitX,
                             bool probe = true);
// A start chunk whose spawn point is a child at (1, 0.5, 0) and whose exit is at `exitX`.
nlohmann::json StartTemplate(int id, float exitX);
// A wheel: a Wheel on the root and a body child it follows.
nlohmann::json WheelTemplate();

} // namespace level_test
