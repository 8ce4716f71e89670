#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// How an asset of type T is made from its resource path. The default reads
// "<path>.json" and converts it with T's from_json (found by argument-dependent
// lookup). Specialise it for assets that are not JSON (images, fonts).
template <typename T> struct AssetLoader { static std::shared_ptr<const T> Load(std::string_view path); };

// The resource store: assets by resource path ("DataSheets/ColorSettings",
// "templates/Wheel"), read through SDL's file streams so the same code reads
// from a folder on desktop and from the application package on phones.
//
// Where a built game reads its assets, and why there.
struct AssetRoot {
    std::string dir;    // empty: relative paths inside the application package
    std::string reason; // "ROLLCRUSH_ASSETS", "next to the binary", ...
};

// The store searches a list of asset folders in order. A built game has one:
// DefaultRoot(), so a packaged copy never borrows a file from anywhere else.
// Every asset is read once and cached, misses included: a missing asset gives
// null silently, a malformed one is logged with its file (and line and column
// where the parser knows them) and gives null. Static state; main thread only.
class Resources {
public:
    // The one place the asset folder of a run is chosen: the ROLLCRUSH_ASSETS
    // folder when the variable is set, else the "assets" folder next to the
    // binary (a web build preloads its files there too), else the application
    // package's relative paths on platforms without a base path.
    static AssetRoot DefaultRoot();
    // Searches only this folder from now on (tests point it at their own data).
    static void SetRoot(std::string dir);
    // Searches this folder after the current ones.
    static void AddRoot(std::string dir);
    // The folders searched, in order.
    static const std::vector<std::string>& Roots();

    // The full path of the first file found at this path relative to a root, or empty.
    static std::string FindFile(std::string_view relativePath);
    // The largest file the game reads (a data sheet, a mesh, a sound, a
    // picture, the font): its biggest is a few hundred kilobytes, so anything
    // past this is refused by name instead of being read into memory.
    static constexpr std::int64_t MAX_FILE_BYTES = 16 * 1024 * 1024;
    // False, with one error naming the file, when it is larger than MAX_FILE_BYTES.
    static bool WithinSizeLimit(const std::string& file, std::int64_t size);
    // The whole content of a file relative to a root; empty when it cannot be read.
    static std::optional<std::string> ReadFile(std::string_view relativePath);

    // The parsed "<path>.json", or null when missing or malformed (the latter logged).
    static const nlohmann::json* LoadJson(std::string_view path);
    // The asset of type T at the path, made once by AssetLoader<T>; null when it
    // cannot be made. Every caller gets the same shared instance.
    template <typename T> static std::shared_ptr<const T> Load(std::string_view path);

    // Forgets every cached asset (tests, or after changing the roots).
    static void Clear();

    // The file LoadJson read for a path (for messages), or the path itself.
    static std::string SourceOf(std::string_view path);
    // Where data from the asset of type T at this path came from, for messages
    // about what it holds or lacks: "in <file>", "<path>.json is missing",
    // "<file> is malformed" or "<file> does not fit its type"; empty when the
    // asset was never asked for.
    template <typename T> static std::string Provenance(std::string_view path);
    // Logs that the asset's data does not fit its type.
    static void ReportTypeError(std::string_view path, std::string_view what);
    // Runs `convert` on the parsed "<path>.json"; false when it is missing or
    // malformed, or when `convert` throws (the JSON library's errors and a
    // reader's own alike: the asset is then reported as not fitting its type).
    static bool ConvertJson(std::string_view path, const std::function<void(const nlohmann::json&)>& convert);

private:
    static std::string DescribeSource(std::string_view path, bool typedAssetMade);
    static const std::shared_ptr<const void>* FindCached(std::type_index type, std::string_view path);
    static void StoreCached(std::type_index type, std::string_view path, std::shared_ptr<const void> asset);
};

template <typename T> std::shared_ptr<const T> AssetLoader<T>::Load(std::string_view path) {
    auto asset = std::make_shared<T>();
    if (!Resources::ConvertJson(path, [&asset](const nlohmann::json& json) { from_json(json, *asset); }))
        return nullptr;
    return asset;
}

template <typename T> std::shared_ptr<const T> Resources::Load(std::string_view path) {
    const std::type_index type(typeid(T));
    if (const std::shared_ptr<const void>* cached = FindCached(type, path))
        return std::static_pointer_cast<const T>(*cached);
    std::shared_ptr<const T> asset = AssetLoader<T>::Load(path);
    StoreCached(type, path, asset);
    return asset;
}

template <typename T> std::string Resources::Provenance(std::string_view path) {
    const std::shared_ptr<const void>* cached = FindCached(std::type_index(typeid(T)), path);
    if (!cached)
        return {};
    return DescribeSource(path, *cached != nullptr);
}

} // namespace engine
