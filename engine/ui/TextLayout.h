#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A piece of a label's text in one style.
struct TextSegment {
    std::string text;
    bool bold = false;
    bool hasColor = false;
    Color color{1};
};

// Splits label text into styled segments. With `rich`, the markup
// <b>...</b> and <color=#RRGGBB>...</color> (or #RRGGBBAA, quotes allowed)
// is read and may nest; anything else that looks like a tag is kept as text.
std::vector<TextSegment> ParseMarkup(std::string_view text, bool rich, bool bold);

// A label's text broken into lines of styled pieces, measured in pixels of
// the size it is drawn at. Lines break at newlines and, when a wrap width is
// given, between words.
struct TextLayout {
    struct Piece {
        std::string text;
        bool bold = false;
        bool hasColor = false;
        Color color{1};
        float x = 0;     // from the start of the line, pixels
        float width = 0; // pixels
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };

    std::vector<Line> lines;
    float lineHeight = 0; // pixels from one line's top to the next
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
    float width() const;

    // Lays the segments out at a pixel size; wrapWidth <= 0 does not wrap.
    static TextLayout Build(const std::vector<TextSegment>& segments, int pixelSize, float wrapWidth,
                            float lineSpacing);
};

} // namespace engine
