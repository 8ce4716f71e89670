/*
 * Gives the level tests a small world of their own: JSON templates written to a temporary folder,
 * and the component types those templates name. Creating a TestAssets points the shared resource
 * store at its folder, and the template functions return plain JSON that a test may alter before
 * writing it. Component types have to be registered before a template naming them is instantiated.
 */
#include "tests/game/level/LevelTestAssets.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/level/LevelComponents.h"
#include "game/wheel/WheelComponents.h"
#include "tests/game/level/ChunkProbe.h"

namespace level_test {

using nlohmann::json;

TestAssets::TestAssets() {
    // The root is shared by the whole process, so the TestAssets created last decides where assets
    // are read from.
    engine::Resources::SetRoot(_folder.String());
}

void TestAssets::Write(const std::string& path, const json& content) const {
    _folder.Write(path + ".json", content.dump(2));
    // Dropping the loaded assets makes a path that is written a second time be read afresh.
    engine::Resources::Clear();
}

void RegisterComponents() {
    engine::RegisterPhysicsComponents();
    game::RegisterLevelComponents();
    game::RegisterWheelComponents();
    engine::ComponentRegistry::Register<ChunkProbe>("ChunkProbe");
}

json ChunkTemplate(const std::string& type, const std::string& kind, int id, float exitX, bool probe) {
    json chunk{{"name", kind + "_" + std::to_string(id)},
               {"components", json::array({{{"type", type}, {"ChunkType", kind}, {"_Id", id}}})},
               {"children", json::array()}};
    // An exit at 0 still gets its marker; only a negative value leaves it out.
    if (exitX >= 0)
        chunk["children"].push_back({{"name", "Exit"},
                                     {"position", {exitX, 0, 0}},
                                     {"components", json::array({{{"type", "NextPosition"}}})}});
    if (probe)
        chunk["children"].push_back({{"name", "Probe"},
                                     {"position", {1, 0, 0}},
                                     {"components", json::array({{{"type", "ChunkProbe"}}})}});
    return chunk;
}

json StartTemplate(int id, float exitX) {
    json chunk = ChunkTemplate("StartChunk", "Start", id, exitX);
    // Relies on ChunkTemplate putting the chunk component first. The value refers by name to the
    // child added on the next line, so both must change together.
    chunk["components"][0]["_startPosition"] = "Spawn";
    chunk["children"].push_back({{"name", "Spawn"}, {"position", {1, 0.5, 0}}});
    return chunk;
}

json WheelTemplate() {
    return {{"name", "Wheel"},
            {"components", json::array({{{"type", "Wheel"}, {"_rigidbody2D", "Body"}}})},
            {"children",
             json::array({{{"name", "Body"},
                           {"components", json::array({{{"type", "Rigidbody2D"}, {"gravityScale", 0}}})}}})}};
}

} // namespace level_test
