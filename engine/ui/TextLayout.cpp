/*
 * Turns label text into measured lines in two steps. ParseMarkup scans for tags with a stack of
 * styles and yields runs of equal style. Build then walks those runs, splitting at newlines and
 * wrapping at spaces, and appends pieces to the last line. Segments do not start lines of their
 * own, so one line can mix styles. Widths come from FontCache at the given pixel size, so a layout
 * holds for that size alone.
 */
#include "engine/ui/TextLayout.h"

#include "engine/render/Material.h"
#include "engine/ui/FontCache.h"

#include <algorithm>

namespace engine {
namespace {
struct Style {
    bool bold;
    bool hasColor;
    Color color;
};

// Reads a tag at `text[i]` ('<'); returns its length, or 0 when it is not markup.
std::size_t ReadTag(std::string_view text, std::size_t i, std::vector<Style>& styles) {
    const std::size_t close = text.find('>', i);
    if (close == std::string_view::npos)
        return 0;
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    const Style current = styles.back();
    if (tag == "b") {
        styles.push_back({true, current.hasColor, current.color});
    } else if (tag.rfind("color=", 0) == 0) {
        std::string_view value = tag.substr(6);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        Color c;
        if (!ParseHexColor(value, c))
            return 0;
        styles.push_back({current.bold, true, c});
    } else if (tag == "/b" || tag == "/color") {
        // A closing tag without its opening one is shown as text.
        if (styles.size() <= 1)
            return 0;
        // Either closing tag removes the innermost style, whichever kind opened it. The bottom
        // entry, the label's own style, stays, so styles.back() remains valid.
        styles.pop_back();
    } else {
        return 0;
    }
    return close - i + 1;
}

void Append(std::vector<TextSegment>& out, const Style& style, std::string_view text) {
    if (text.empty())
        return;
    // Neighbours that look alike merge, so an empty bold pair between "a" and "b" leaves one
    // segment, "ab". Colours matter here only when the style has one.
    if (!out.empty()) {
        TextSegment& last = out.back();
        if (last.bold == style.bold && last.hasColor == style.hasColor &&
            (!style.hasColor || last.color == style.color)) {
            last.text += text;
            return;
        }
    }
    out.push_back({std::string(text), style.bold, style.hasColor, style.color});
}
} // namespace

std::vector<TextSegment> ParseMarkup(std::string_view text, bool rich, bool bold) {
    std::vector<TextSegment> out;
    std::vector<Style> styles{{bold, false, Color(1)}};
    std::size_t start = 0;
    for (std::size_t i = 0; rich && i < text.size(); ++i) {
        if (text[i] != '<')
            continue;
        // Copied before ReadTag changes the stack, since the text ahead of the tag belongs to the
        // old style.
        const Style before = styles.back();
        const std::size_t length = ReadTag(text, i, styles);
        if (length == 0)
            continue;
        Append(out, before, text.substr(start, i - start));
        // Together with the loop's own ++i this lands just past the tag: a 3 character tag at 0
        // sets i to 2 and start to 3.
        i += length - 1;
        start = i + 1;
    }
    Append(out, styles.back(), text.substr(start));
    return out;
}

float TextLayout::width() const {
    float w = 0;
    for (const Line& l : lines)
        w = std::max(w, l.width);
    return w;
}

TextLayout TextLayout::Build(const std::vector<TextSegment>& segments, int pixelSize, float wrapWidth,
                             float lineSpacing) {
    TextLayout layout;
    // Bold lines use the plain font's skip too, so lines stay evenly spaced; negative spacing
    // counts as 0.
    layout.lineHeight =
        static_cast<float>(FontCache::LineSkip(pixelSize, false)) * std::max(lineSpacing, 0.0f);
    // addPiece needs a line to append to, so even an empty text has the height of one line.
    layout.lines.emplace_back();
    auto addPiece = [&](const TextSegment& seg, std::string_view text) {
        if (text.empty())
            return;
        Line& line = layout.lines.back();
        Piece piece{std::string(text), seg.bold, seg.hasColor, seg.color, line.width, 0};
        piece.width = FontCache::Measure(text, pixelSize, seg.bold).x;
        line.width += piece.width;
        line.pieces.push_back(std::move(piece));
    };
    for (const TextSegment& seg : segments) {
        std::string_view rest = seg.text;
        while (true) {
            const std::size_t newline = rest.find('\n');
            std::string_view part = rest.substr(0, newline);
            if (wrapWidth <= 0) {
                addPiece(seg, part);
            } else {
                // Word by word: a word that would pass the wrap width starts a new line.
                std::size_t pos = 0;
                std::string pending;
                while (pos < part.size()) {
                    // Searching from pos + 1 keeps the space at the front of the next word: "red
                    // big" splits into "red" and " big".
                    std::size_t end = part.find(' ', pos + 1);
                    if (end == std::string_view::npos)
                        end = part.size();
                    std::string_view word = part.substr(pos, end - pos);
                    const float lineWidth = layout.lines.back().width;
                    // Pending text and word are measured joined, as they would be stored. With 40
                    // pixels already on the line and 70 for the trial, 110 passes a wrap width of
                    // 100 and breaks.
                    const float trial =
                        FontCache::Measure(pending + std::string(word), pixelSize, seg.bold).x;
                    // A word too wide for an empty line stays there whole, as breaking first would
                    // just leave a blank line above it.
                    const bool lineHasText = !layout.lines.back().pieces.empty() || !pending.empty();
                    if (lineHasText && lineWidth + trial > wrapWidth) {
                        addPiece(seg, pending);
                        pending.clear();
                        layout.lines.emplace_back();
                        if (!word.empty() && word.front() == ' ')
                            word.remove_prefix(1);
                    }
                    pending += word;
                    pos = end;
                }
                // Flushed before the next segment, because a piece has a single style.
                addPiece(seg, pending);
            }
            if (newline == std::string_view::npos)
                break;
            // A trailing newline therefore adds an empty line, which counts in height().
            layout.lines.emplace_back();
            rest = rest.substr(newline + 1);
        }
    }
    return layout;
}

} // namespace engine
