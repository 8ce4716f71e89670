#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text of the interface through SDL_ttf: the interface font (copied into the
// build's assets as "fonts/UiFont.ttf") at any pixel size, plain or bold,
// and one shared atlas texture holding every run of text drawn recently, so
// all labels draw from one texture. Runs are shaped and rasterised by
// SDL_ttf; the atlas keeps their coverage alone, one byte a pixel (the
// label's colour tints it). When the atlas fills up it is
// emptied and refilled with what is still shown (see BeginFrame/Overflowed).
//
// Static; main thread only. A missing font is reported once, and text then
// measures zero and draws nothing.
class FontCache {
public:
    // A rasterised run in the atlas.
    struct Run {
        Vec4 uv{0};                   // min u, min v, max u, max v in the atlas
        Vec2 size{0};                 // pixels
        std::uint64_t generation = 0; // the atlas generation it belongs to
    };

    // The font at a pixel size (clamped to 1..512), or null when there is no font.
    static TTF_Font* Font(int pixelSize, bool bold);
    // Width and height in pixels of a run of UTF-8 text.
    static Vec2 Measure(std::string_view text, int pixelSize, bool bold);
    // Distance between baselines, in pixels.
    static int LineSkip(int pixelSize, bool bold);
    // The run in the atlas, rasterising it on first use; null when it cannot
    // be drawn (no font, empty text, or no room even in an empty atlas).
    static const Run* Rasterize(std::string_view text, int pixelSize, bool bold);

    static const std::shared_ptr<Texture>& atlas();
    // Changes whenever the atlas is emptied; runs of an older generation are gone.
    static std::uint64_t generation();
    // Called once per drawn frame before text asks for runs.
    static void BeginFrame();
    // True (once) when a run did not fit this frame and the atlas was emptied:
    // the frame's text must be laid out again.
    static bool ConsumeOverflow();

    // The font file in use, or empty.
    static std::string FontFile();
};

} // namespace engine
