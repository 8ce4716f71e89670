#include "engine/assets/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <SDL.h>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

namespace engine {
namespace {
struct CachedJson {
    std::string file; // where it was read from, for messages
    std::unique_ptr<nlohmann::json> json;
};

// The cache's order: by type, then path. A look-up may name the path by a
// view, so finding an asset already loaded makes no string.
struct AssetKeyLess {
    using is_transparent = void;
    template <typename A, typename B> bool operator()(const A& a, const B& b) const {
        if (a.first != b.first)
            return a.first < b.first;
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

struct StoreState {
    std::optional<std::vector<std::string>> roots;
    std::map<std::string, CachedJson, std::less<>> json;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, AssetKeyLess> assets;
};

StoreState& S() {
    static StoreState state;
    return state;
}

// Forgets the roots as well as the caches, unlike Clear, which keeps the roots.
const ResetHook RESET{[] { S() = StoreState{}; }};

std::vector<std::string> DefaultRoots() {
    return {Resources::DefaultRoot().dir};
}

std::vector<std::string>& RootList() {
    StoreState& s = S();
    if (!s.roots)
        s.roots = DefaultRoots();
    return *s.roots;
}

// Resource paths come from asset files; keep them inside the asset folders.
bool IsSafeRelative(std::string_view path) {
    // The colon test turns away drive prefixes such as "C:".
    if (path.empty() || path.front() == '/' || path.front() == '\\' ||
        path.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        // Whole segments are compared, so "a/../b" is refused while "a..b" passes.
        if (path.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::string Join(const std::string& root, std::string_view relative) {
    // Adding the slash to an empty root would turn a relative path into an absolute one.
    if (root.empty())
        return std::string(relative);
    return root + "/" + std::string(relative);
}

bool ReadWhole(const std::string& file, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw)
        return false;
    const Sint64 size = SDL_RWsize(rw);
    bool ok = size >= 0 && Resources::WithinSizeLimit(file, size);
    if (ok) {
        out.resize(static_cast<std::size_t>(size));
        ok = size == 0 || SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
    }
    SDL_RWclose(rw);
    return ok;
}

// Line and column (both from 1) of the character at a byte offset.
std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, offset - lineStart + 1};
}

// nlohmann's messages start with "[json.exception...] parse error at line L, column C: ";
// the position is reported separately, so keep only the reason.
std::string_view Reason(std::string_view what) {
    const std::size_t colon = what.find(": ");
    return colon == std::string_view::npos ? what : what.substr(colon + 2);
}

// The library's other messages carry only its "[json.exception...] " tag before the reason.
std::string_view WithoutTag(std::string_view what) {
    // The search runs backwards from the first space, so a "] " later in the message is not taken
    // for the end of the tag.
    const std::size_t tag = what.rfind("] ", what.find(' '));
    return what.starts_with('[') && tag != std::string_view::npos ? what.substr(tag + 2) : what;
}
} // namespace

AssetRoot Resources::DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ROLLCRUSH_ASSETS"); env && *env)
        return {env, "ROLLCRUSH_ASSETS"};
    if (char* base = SDL_GetBasePath()) {
        // SDL's base path ends in a separator, so the folder name is appended directly.
        AssetRoot root{std::string(base) + "assets", "next to the binary"};
        SDL_free(base);
        return root;
    }
    // Without a base path (an application package) the assets sit at relative paths.
    return {"", "the application package"};
}

void Resources::SetRoot(std::string dir) {
    S().roots = std::vector<std::string>{std::move(dir)};
    // Cached misses must go too, or a file present only in the new root would stay missing.
    Clear();
}

void Resources::AddRoot(std::string dir) {
    // Going through RootList puts the default in place first, so an added root comes after it and
    // serves only files the earlier ones lack.
    RootList().push_back(std::move(dir));
    Clear();
}

const std::vector<std::string>& Resources::Roots() {
    return RootList();
}

std::string Resources::FindFile(std::string_view relativePath) {
    if (!IsSafeRelative(relativePath)) {
        Log::ErrorF("Resource path \"{}\" is not a relative path inside the asset folders", relativePath);
        return {};
    }
    for (const std::string& root : RootList()) {
        std::string file = Join(root, relativePath);
        // Opening through SDL also finds files inside an application package, which a plain file
        // system check would miss.
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            SDL_RWclose(rw);
            return file;
        }
    }
    return {};
}

bool Resources::WithinSizeLimit(const std::string& file, std::int64_t size) {
    if (size <= MAX_FILE_BYTES)
        return true;
    Log::ErrorF("{} is {} bytes, more than the {} MB a game file may hold; it is not read", file, size,
                MAX_FILE_BYTES / (1024 * 1024));
    return false;
}

std::optional<std::string> Resources::ReadFile(std::string_view relativePath) {
    const std::string file = FindFile(relativePath);
    std::string text;
    if (file.empty() || !ReadWhole(file, text))
        return std::nullopt;
    return text;
}

const nlohmann::json* Resources::LoadJson(std::string_view path) {
    StoreState& s = S();
    if (auto it = s.json.find(path); it != s.json.end())
        return it->second.json.get();
    // The entry is made before anything is read, so a missing or malformed file is remembered as
    // null: later calls neither open it nor log again until Clear.
    CachedJson& entry = s.json[std::string(path)];
    const std::string relative = std::string(path) + ".json";
    entry.file = FindFile(relative);
    std::string text;
    if (entry.file.empty())
        return nullptr;
    if (!ReadWhole(entry.file, text)) {
        Log::ErrorF("Asset {} could not be read", entry.file);
        return nullptr;
    }
    try {
        entry.json = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        // The byte count points one past the character that stopped the parser.
        const auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        Log::ErrorF("Malformed JSON in {} at line {}, column {}: {}", entry.file, line, column,
                    Reason(e.what()));
    } catch (const std::exception& e) {
        // The parser also throws outside its parse errors (a number beyond the
        // range of a double, for one), and without a position; the file is
        // named all the same and the asset is treated as malformed.
        entry.json.reset();
        Log::ErrorF("Malformed JSON in {}: {}", entry.file, WithoutTag(e.what()));
    }
    return entry.json.get();
}

void Resources::Clear() {
    // Pointers returned by LoadJson dangle after this; a typed asset lives on while someone still
    // holds its shared_ptr.
    S().json.clear();
    S().assets.clear();
}

std::string Resources::SourceOf(std::string_view path) {
    const StoreState& s = S();
    // Only a path that LoadJson has located has a file name here; any other comes back as given.
    if (auto it = s.json.find(path); it != s.json.end() && !it->second.file.empty())
        return it->second.file;
    return std::string(path);
}

std::string Resources::DescribeSource(std::string_view path, bool typedAssetMade) {
    const StoreState& s = S();
    const auto it = s.json.find(path);
    // Looks only in the cache, so a path LoadJson has not tried yet is described as missing too.
    if (it == s.json.end() || it->second.file.empty())
        return std::string(path) + ".json is missing";
    if (!it->second.json)
        return it->second.file + " is malformed";
    if (!typedAssetMade)
        return it->second.file + " does not fit its type";
    return "in " + it->second.file;
}

void Resources::ReportTypeError(std::string_view path, std::string_view what) {
    Log::ErrorF("Asset {} does not fit its type: {}", SourceOf(path), what);
}

bool Resources::ConvertJson(std::string_view path,
                            const std::function<void(const nlohmann::json&)>& convert) {
    const nlohmann::json* json = LoadJson(path);
    if (!json)
        return false;
    try {
        convert(*json);
    } catch (const std::exception& e) {
        // The JSON library's errors and a reader's own (a bad index, a value
        // out of range) alike: the asset is treated as malformed.
        ReportTypeError(path, e.what());
        return false;
    }
    return true;
}

const std::shared_ptr<const void>* Resources::FindCached(std::type_index type, std::string_view path) {
    auto& assets = S().assets;
    const auto it = assets.find(std::pair<std::type_index, std::string_view>(type, path));
    return it == assets.end() ? nullptr : &it->second;
}

void Resources::StoreCached(std::type_index type, std::string_view path, std::shared_ptr<const void> asset) {
    S().assets[std::make_pair(type, std::string(path))] = std::move(asset);
}

} // namespace engine
