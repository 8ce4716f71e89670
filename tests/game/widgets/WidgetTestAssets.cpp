/*
 * Keeps the resource store pointed at a temporary folder, setting the root again and dropping
 * cached assets after a JSON file is written.
 */
#include "tests/game/widgets/WidgetTestAssets.h"

#include "engine/assets/Resources.h"

namespace widget_test {

TestAssets::TestAssets() {
    engine::Resources::SetRoot(_folder.String());
}

void TestAssets::Write(const std::string& path, const nlohmann::json& content) const {
    _folder.Write(path + ".json", content.dump(2));
    Use();
}

void TestAssets::Use() const {
    engine::Resources::SetRoot(_folder.String());
    engine::Resources::Clear();
}

} // namespace widget_test
