#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh folder under the system's temporary folder, owned by one test and
// removed with the object. CTest runs every case as its own process, side by
// side and repeated, so the name joins the running test's name, the process
// id, a counter within the process and a random suffix; no two folders meet.
class TempFolder {
public:
    // `tag` names the folder's use in its name ("assets", "data"); optional.
    explicit TempFolder(std::string_view tag = {});
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string String() const { return _path.string(); }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return _path / relative; }

    // Writes `text` to `relative` inside the folder, creating the folders on
    // the way; returns the file's path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const;

private:
    std::filesystem::path _path;
};

} // namespace testing_support
