/*
 * Turns strings into cached rectangles of one shared texture. A request is first looked up by
 * text, size and weight; on a miss the font is opened if needed, SDL_ttf renders the string, a
 * shelf packer finds room, and the alpha bytes are uploaded. Fonts, runs, packing position and
 * overflow flags sit in one static state that a reset tears down. Callers keep a run only while
 * its generation matches, and a frame's text pass starts with BeginFrame and checks
 * ConsumeOverflow afterwards.
 */
#include "engine/ui/FontCache.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Rgba.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {
constexpr const char* FONT_PATH = "fonts/UiFont.ttf";
constexpr int ATLAS_WIDTH = 2048;
constexpr int ATLAS_HEIGHT = 1024;
// An empty pixel to the right of and above each block, so neighbouring runs never touch.
constexpr int PADDING = 1;
constexpr int MAX_PIXEL_SIZE = 512;

struct State {
    bool ttfStarted = false;
    bool fontTried = false;
    std::string fontFile;
    // Open fonts read straight from these bytes, so they must stay unchanged until every font is
    // closed.
    std::string fontBytes;
    std::unordered_map<int, TTF_Font*> fonts;
    std::shared_ptr<Texture> atlas;
    std::unordered_map<std::string, FontCache::Run> runs;
    // The look-up key of Rasterize, kept so a run already made costs no allocation.
    std::string key;
    // Starts at 1, so a default Run, with generation 0, never passes for a current one.
    std::uint64_t generation = 1;
    int cursorX = 0;
    int cursorY = 0;
    int shelfHeight = 0;
    // Two flags with different lifetimes: this one lasts until ConsumeOverflow reads it, the next
    // until BeginFrame, so laying text out again within a frame cannot empty the atlas a second
    // time.
    bool overflowed = false;
    bool overflowThisFrame = false;
};

State& S() {
    static State state;
    return state;
}

// The order matters: fonts close while SDL_ttf is still running and their bytes still exist, and
// only then is the state replaced.
void CloseAll() {
    State& s = S();
    for (auto& [key, font] : s.fonts)
        TTF_CloseFont(font);
    s.fonts.clear();
    if (s.ttfStarted)
        TTF_Quit();
    s = State{};
}

const ResetHook RESET{[] { CloseAll(); }};

// Packs size and weight into one number without clashes: 24 px plain gives 48, 24 px bold gives
// 49.
int Key(int pixelSize, bool bold) {
    return pixelSize * 2 + (bold ? 1 : 0);
}

bool LoadFontBytes(State& s) {
    // One attempt per reset: after a failure the bytes stay empty, so later calls return false
    // without logging again.
    if (s.fontTried)
        return !s.fontBytes.empty();
    s.fontTried = true;
    if (!s.ttfStarted) {
        if (TTF_Init() != 0) {
            Log::ErrorF("Text: SDL_ttf cannot start: {}; text is not drawn", TTF_GetError());
            return false;
        }
        s.ttfStarted = true;
    }
    std::optional<std::string> bytes = Resources::ReadFile(FONT_PATH);
    if (!bytes || bytes->empty()) {
        Log::ErrorF("Text: the interface font {} is missing from the asset folders; text is not drawn",
                    FONT_PATH);
        return false;
    }
    s.fontBytes = std::move(*bytes);
    s.fontFile = Resources::FindFile(FONT_PATH);
    return true;
}

// Dropping the runs invalidates every Run pointer handed out before; the raised generation is how
// holders notice.
void ClearAtlas(State& s) {
    s.runs.clear();
    s.cursorX = s.cursorY = s.shelfHeight = 0;
    ++s.generation;
    if (s.atlas) {
        const std::vector<std::uint8_t> clear(static_cast<std::size_t>(ATLAS_WIDTH) * ATLAS_HEIGHT, 0);
        s.atlas->SetPixels(0, 0, ATLAS_WIDTH, ATLAS_HEIGHT, clear.data());
    }
}

// Finds room for a w × h block on the shelves; false when the atlas is full.
bool Allocate(State& s, int w, int h, int& x, int& y) {
    if (w + PADDING > ATLAS_WIDTH || h + PADDING > ATLAS_HEIGHT)
        return false;
    // The row is full, so a new shelf opens above the tallest block of this one. With cursorX at
    // 2000, a 60 px block needs 2061 > 2048 and goes to x = 0.
    if (s.cursorX + w + PADDING > ATLAS_WIDTH) {
        s.cursorX = 0;
        s.cursorY += s.shelfHeight;
        s.shelfHeight = 0;
    }
    if (s.cursorY + h + PADDING > ATLAS_HEIGHT)
        return false;
    x = s.cursorX;
    y = s.cursorY;
    s.cursorX += w + PADDING;
    s.shelfHeight = std::max(s.shelfHeight, h + PADDING);
    return true;
}
} // namespace

TTF_Font* FontCache::Font(int pixelSize, bool bold) {
    State& s = S();
    if (!LoadFontBytes(s))
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    const int key = Key(pixelSize, bold);
    if (auto it = s.fonts.find(key); it != s.fonts.end())
        return it->second;
    // SDL does not copy this memory. The 1 passed to TTF_OpenFontRW hands the stream over to
    // SDL_ttf, which closes it.
    SDL_RWops* rw = SDL_RWFromConstMem(s.fontBytes.data(), static_cast<int>(s.fontBytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        Log::ErrorF("Text: cannot open the interface font at {} px: {}", pixelSize, TTF_GetError());
        // Remembering the failure as null keeps it from being retried and logged on each request.
        s.fonts[key] = nullptr;
        return nullptr;
    }
    // The interface font may already be a bold face, which SDL_ttf does not
    // embolden further; a thin outline of the glyphs thickens any face.
    if (bold)
        TTF_SetFontOutline(font,
                           std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * 0.05f))));
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    s.fonts[key] = font;
    return font;
}

Vec2 FontCache::Measure(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    // Empty text still has the font's height, so a blank label keeps its line.
    if (!font || text.empty())
        return Vec2(0, font ? TTF_FontHeight(font) : 0);
    int w = 0;
    int h = 0;
    const std::string copy(text);
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0)
        return Vec2(0);
    return Vec2(w, h);
}

int FontCache::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

const FontCache::Run* FontCache::Rasterize(std::string_view text, int pixelSize, bool bold) {
    State& s = S();
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    std::string& key = s.key;
    key.assign(text);
    // The separator keeps text ending in digits apart from the size: "1" with key 24 differs from
    // "12" with key 4.
    key += '\0';
    // The size key as digits, appended without a temporary string.
    char digits[16];
    const auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits), Key(pixelSize, bold));
    key.append(digits, ec == std::errc() ? end : digits);
    if (auto it = s.runs.find(key); it != s.runs.end())
        return &it->second;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || text.empty())
        return nullptr;
    const std::string copy(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, copy.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return nullptr;
    // Called for its side effect: it creates the texture that the upload below dereferences.
    atlas();
    int x = 0;
    int y = 0;
    if (!Allocate(s, rgba->w, rgba->h, x, y)) {
        // Full: start over with an empty atlas; what is still shown is
        // rasterised again as the frame is laid out anew.
        if (!s.overflowThisFrame) {
            s.overflowThisFrame = true;
            s.overflowed = true;
            ClearAtlas(s);
        }
        if (!Allocate(s, rgba->w, rgba->h, x, y)) {
            SDL_FreeSurface(rgba);
            return nullptr;
        }
    }
    // The atlas keeps coverage alone: one byte a pixel.
    std::vector<std::uint8_t> pixels(PixelCount(rgba->w, rgba->h));
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // Rows are stepped by pitch, since SDL may pad them beyond width times four.
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) +
                          static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->pitch);
        // The atlas runs bottom-up: the surface's top row goes highest.
        std::uint8_t* dst = &pixels[PixelIndex(0, rgba->h - 1 - row, rgba->w)];
        // The text was rendered in white, so its shape lies in the alpha, the fourth byte of each
        // pixel.
        for (int col = 0; col < rgba->w; ++col)
            dst[col] = src[col * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    s.atlas->SetPixels(x, y, rgba->w, rgba->h, pixels.data());
    Run run;
    // For example, x = 512 and a width of 256 give u from 0.25 to 0.375.
    run.uv =
        Vec4(static_cast<float>(x) / ATLAS_WIDTH, static_cast<float>(y) / ATLAS_HEIGHT,
             static_cast<float>(x + rgba->w) / ATLAS_WIDTH, static_cast<float>(y + rgba->h) / ATLAS_HEIGHT);
    run.size = Vec2(rgba->w, rgba->h);
    run.generation = s.generation;
    SDL_FreeSurface(rgba);
    // The map's elements do not move when it grows, so this pointer holds until the atlas is
    // emptied or reset.
    return &s.runs.emplace(key, run).first->second;
}

const std::shared_ptr<Texture>& FontCache::atlas() {
    State& s = S();
    if (!s.atlas)
        s.atlas = std::make_shared<Texture>(ATLAS_WIDTH, ATLAS_HEIGHT, TextureFormat::Alpha8);
    return s.atlas;
}

std::uint64_t FontCache::generation() {
    return S().generation;
}

void FontCache::BeginFrame() {
    S().overflowThisFrame = false;
}

bool FontCache::ConsumeOverflow() {
    State& s = S();
    const bool overflowed = s.overflowed;
    s.overflowed = false;
    return overflowed;
}

std::string FontCache::FontFile() {
    State& s = S();
    // Loads the font on demand, so the path is known even before any text was drawn.
    LoadFontBytes(s);
    return s.fontFile;
}

} // namespace engine
