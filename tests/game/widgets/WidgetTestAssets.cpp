#include "tests/game/widgets/WidgetTestAssets.h"

#include "engine/assets/Resources.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace widget_test {

TestAssets::TestAssets() {
    static std::atomic<int> serial{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("rc_widgets_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(dir);
    _folder = dir.string();
    engine::Resources::SetRoot(_folder);
}

TestAssets::~TestAssets() {
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
}

void TestAssets::Write(const std::string& path, const nlohmann::json& content) const {
    const std::filesystem::path file = std::filesystem::path(_folder) / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << content.dump(2);
    Use();
}

void TestAssets::Use() const {
    engine::Resources::SetRoot(_folder);
    engine::Resources::Clear();
}

} // namespace widget_test
