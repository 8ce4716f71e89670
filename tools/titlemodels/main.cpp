// titlemodels: writes the 3D titles of the finish and lose pages ("VICTORY!",
// "OOPS!") as primitive meshes under assets/meshes/ui/, built from the
// interface font so that they carry the same heavy letters as the rest of
// the interface: the text is rasterised by SDL_ttf, each run of lit pixels of
// a row becomes a box (runs repeated on the rows below grow into one taller
// box), and a second, dilated copy in the edge material sits behind as the
// letters' rim. Run it again whenever the font or a title changes:
//
//   titlemodels --font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf --out assets/meshes/ui
//
// Exits 0 when both models were written, 1 when one could not be, 2 on bad arguments.
#include <CLI/CLI.hpp>
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Rasterised big enough that the steps of a curve are a small fraction of a letter.
constexpr int PIXEL_SIZE = 72;
// The outline SDL_ttf adds, as the interface's bold labels have it (5% of the size).
constexpr int GLYPH_OUTLINE = 4;
// How far the rim reaches past the letters, in pixels of the raster.
constexpr int RIM_PIXELS = 4;
// Height of the letters in model units (the titles' cameras frame 7 units).
constexpr float LETTER_HEIGHT = 7.0f;
constexpr float FACE_DEPTH = 1.1f;
constexpr float RIM_DEPTH = 0.66f;
constexpr float RIM_BEHIND = 0.495f;

using Mask = std::vector<std::vector<bool>>;

// The lit pixels of a title, trimmed to the letters.
bool Rasterise(TTF_Font* font, const std::string& text, Mask& mask) {
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn)
        return false;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!pixels)
        return false;
    Mask full(static_cast<std::size_t>(pixels->h), std::vector<bool>(static_cast<std::size_t>(pixels->w)));
    int top = pixels->h, bottom = -1, left = pixels->w, right = -1;
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            if ((row[x] >> 24) < 128)
                continue;
            full[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    SDL_FreeSurface(pixels);
    if (bottom < 0)
        return false;
    // A margin for the rim to grow into.
    const int margin = RIM_PIXELS;
    mask.assign(static_cast<std::size_t>(bottom - top + 1 + 2 * margin),
                std::vector<bool>(static_cast<std::size_t>(right - left + 1 + 2 * margin)));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            mask[static_cast<std::size_t>(y - top + margin)][static_cast<std::size_t>(x - left + margin)] =
                full[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    return true;
}

// The mask grown by a disc of `radius` pixels.
Mask Dilate(const Mask& mask, int radius) {
    const int h = static_cast<int>(mask.size());
    const int w = h ? static_cast<int>(mask[0].size()) : 0;
    Mask grown(mask.size(), std::vector<bool>(static_cast<std::size_t>(w)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!mask[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                continue;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int yy = y + dy, xx = x + dx;
                    if (dx * dx + dy * dy <= radius * radius && yy >= 0 && yy < h && xx >= 0 && xx < w)
                        grown[static_cast<std::size_t>(yy)][static_cast<std::size_t>(xx)] = true;
                }
        }
    return grown;
}

// One box per run of lit pixels, a run repeated on the rows below growing
// into one taller box; `unit` model units per pixel, centred on the origin.
void AddBoxes(const Mask& mask, float unit, float depth, float z, int material, nlohmann::json& parts) {
    struct Open {
        int start, length, top, rows;
    };
    const int h = static_cast<int>(mask.size());
    const int w = h ? static_cast<int>(mask[0].size()) : 0;
    std::vector<Open> open;
    // Mask sizes are small pixel counts: exact as floats.
    const auto f = [](int cells) { return static_cast<float>(cells); };
    const auto emit = [&](const Open& box) {
        nlohmann::json part{{"shape", "box"},
                            {"size", {f(box.length) * unit, f(box.rows) * unit, depth}},
                            {"position",
                             {(f(box.start) + f(box.length) * 0.5f - f(w) * 0.5f) * unit,
                              (f(h) * 0.5f - f(box.top) - f(box.rows) * 0.5f) * unit, z}}};
        if (material)
            part["material"] = material;
        parts.push_back(std::move(part));
    };
    for (int y = 0; y <= h; ++y) {
        std::vector<Open> runs;
        for (int x = 0; y < h && x < w;) {
            if (!mask[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && mask[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                ++x;
            runs.push_back({start, x - start, y, 1});
        }
        std::vector<Open> next;
        for (Open& run : runs) {
            auto same = std::find_if(open.begin(), open.end(), [&](const Open& o) {
                return o.start == run.start && o.length == run.length;
            });
            if (same != open.end()) {
                ++same->rows;
                next.push_back(*same);
                open.erase(same);
            } else {
                next.push_back(run);
            }
        }
        for (const Open& closed : open)
            emit(closed);
        open = std::move(next);
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the 3D titles of the finish and lose pages from the interface font"};
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string out = "assets/meshes/ui";
    app.add_option("--font", fontPath, "the interface font")->check(CLI::ExistingFile);
    app.add_option("--out", out, "the folder of the interface's meshes")->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    if (TTF_Init() != 0) {
        std::fprintf(stderr, "titlemodels: SDL_ttf does not start: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), PIXEL_SIZE);
    if (!font) {
        std::fprintf(stderr, "titlemodels: %s: %s\n", fontPath.c_str(), TTF_GetError());
        TTF_Quit();
        return 1;
    }
    TTF_SetFontOutline(font, GLYPH_OUTLINE);
    int failures = 0;
    // One scale for both titles, so their letters are alike: the tallest capital sets it.
    Mask reference;
    const float unit = Rasterise(font, "VICTORY", reference)
                           ? LETTER_HEIGHT / static_cast<float>(reference.size() - 2 * RIM_PIXELS)
                           : 0.1f;
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"TitleVictory", "VICTORY!"},
                                     std::pair<std::string, std::string>{"TitleDefeat", "OOPS!"}}) {
        Mask face;
        if (!Rasterise(font, text, face)) {
            std::fprintf(stderr, "titlemodels: \"%s\" could not be drawn: %s\n", text.c_str(),
                         TTF_GetError());
            ++failures;
            continue;
        }
        nlohmann::json parts = nlohmann::json::array();
        AddBoxes(face, unit, FACE_DEPTH, 0, 0, parts);
        AddBoxes(Dilate(face, RIM_PIXELS), unit, RIM_DEPTH, RIM_BEHIND, 1, parts);
        const std::filesystem::path file = std::filesystem::path(out) / (name + ".json");
        std::ofstream stream(file);
        stream << nlohmann::json{{"parts", parts}}.dump() << '\n';
        if (!stream) {
            std::fprintf(stderr, "titlemodels: %s could not be written\n", file.string().c_str());
            ++failures;
            continue;
        }
        std::printf("wrote %s: %zu boxes\n", file.string().c_str(), parts.size());
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return failures ? 1 : 0;
}
