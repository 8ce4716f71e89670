/*
 * Turns a marked-up string into one textured quad per laid-out piece. The layout is built in
 * raster pixels and kept in mutable members, which the size queries and Populate share through
 * LayoutFor. Both convert its measures back to canvas units by fontSize over the rounded pixel
 * size. Setting text or a public field does no layout work; the next LayoutFor call notices the
 * difference.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::Describe(TypeBuilder<Text>& b) {
    b.template Inherit<Graphic>()
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);
}

void Text::SetText(std::string_view text) {
    _text.assign(text);
}

// At least 1, since callers divide by it.
int Text::PixelSize(float scale) const {
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

const TextLayout& Text::LayoutFor(float scale) const {
    const int pixelSize = PixelSize(scale);
    float wrapWidth = 0;
    if (wrap)
        if (const RectTransform* rt = rectTransform())
            wrapWidth = rt->rect().width * scale;
    // Fields can be written directly, so each input is compared with the value last built from.
    // The initial pixel size of -1 can't match, which forces the first build. Alignment and
    // colours are absent because Populate applies them afterwards. The returned reference shows
    // the new layout after a rebuild.
    if (pixelSize != _layoutPixelSize || wrapWidth != _layoutWrap || richText != _layoutRich ||
        bold != _layoutBold || lineSpacing != _layoutSpacing || _text != _layoutText) {
        _layout = TextLayout::Build(ParseMarkup(_text, richText, bold), pixelSize, wrapWidth, lineSpacing);
        _layoutPixelSize = pixelSize;
        _layoutWrap = wrapWidth;
        _layoutRich = richText;
        _layoutBold = bold;
        _layoutSpacing = lineSpacing;
        _layoutText = _text;
    }
    return _layout;
}

namespace {
float CanvasScaleOf(const Graphic& g) {
    const Canvas* c = g.canvas();
    return c ? c->scaleFactor() : 1.0f;
}
} // namespace

float Text::preferredWidth() const {
    const float scale = CanvasScaleOf(*this);
    // Measured at the size it is drawn, then back in canvas units.
    return LayoutFor(scale).width() / static_cast<float>(PixelSize(scale)) * fontSize;
}

float Text::preferredHeight() const {
    const float scale = CanvasScaleOf(*this);
    return LayoutFor(scale).height() / static_cast<float>(PixelSize(scale)) * fontSize;
}

void Text::Populate(UiQuadSink& sink) {
    const RectTransform* rt = rectTransform();
    if (!rt || _text.empty())
        return;
    const float scale = std::max(sink.canvasScale(), 1e-4f);
    const TextLayout& layout = LayoutFor(scale);
    const int pixelSize = PixelSize(scale);
    // Pixels of the rasterised text to canvas units.
    const float unit = fontSize / static_cast<float>(pixelSize);
    const Rect r = rt->rect();
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving column 2 and
    // row 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float blockHeight = layout.height() * unit;
    // With y up, this is the upper edge of the whole block, and lines are placed downwards from
    // it.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.center().y + blockHeight * 0.5f : r.y + blockHeight;

    // Bold runs are outlined, so their images are larger on every side than
    // plain ones; centring on the plain height keeps the baselines level.
    const float plainHeight = FontCache::Measure("", pixelSize, false).y;
    auto emit = [&](const Vec2& offset, const Color& tint, bool shadow) {
        float lineTop = top;
        for (const TextLayout::Line& line : layout.lines) {
            const float lineWidth = line.width * unit;
            const float left = column == 0   ? r.x
                               : column == 1 ? r.center().x - lineWidth * 0.5f
                                             : r.x + r.width - lineWidth;
            for (const TextLayout::Piece& piece : line.pieces) {
                const FontCache::Run* run = FontCache::Rasterize(piece.text, pixelSize, piece.bold);
                if (!run)
                    continue;
                UiQuadSink::Quad q;
                q.kind = OverlayKind::Glyph;
                q.texture = FontCache::atlas().get();
                q.uv = run->uv;
                // With a plain height of 52 and a bold image of 60, grow is 4, so the image
                // reaches 4 pixels above the line's top and 4 below a plain one's bottom.
                const float grow = std::max(run->size.y - plainHeight, 0.0f) * 0.5f;
                q.min = Vec2(left + piece.x * unit, lineTop + grow * unit - run->size.y * unit) + offset;
                q.max = q.min + run->size * unit;
                Color c = tint;
                // Markup colours replace the tint but keep its alpha, so fading the label fades
                // them too. The shadow ignores them and stays one colour.
                if (!shadow && piece.hasColor)
                    c = Color(Vec3(piece.color), piece.color.a * tint.a);
                q.color = c;
                q.snap = true;
                sink.Add(q);
            }
            lineTop -= layout.lineHeight * unit;
        }
    };
    // The shadow's alpha is scaled by the text's, so both fade together: 0.35 at half alpha gives
    // 0.175.
    if (shadowOffset != Vec2(0) && shadowColor.a > 0)
        emit(shadowOffset, Color(Vec3(shadowColor), shadowColor.a * color.a), true);
    emit(Vec2(0), color, false);
}

} // namespace engine
