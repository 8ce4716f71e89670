#pragma once

#include "engine/core/EnumTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <string_view>

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label of the interface in the interface font: size in canvas
// units, alignment in its rectangle, a colour, optional <b> and
// <color=#RRGGBB> markup, wrapping at the rectangle's width, and a drop
// shadow. Text is rasterised at the canvas's pixel size, so it stays crisp
// on any screen; scale animations of the element stretch it.
class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    // Copied into the text's own storage, which is reused when it has room.
    void SetText(std::string_view text);
    // Makes room for a text of this many bytes, so that setting one in the
    // middle of play does not allocate (for texts that change between a few).
    void ReserveText(std::size_t length) { _text.reserve(length); }

    float fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool richText = true;
    // Breaks lines between words at the rectangle's width.
    bool wrap = false;
    float lineSpacing = 1;
    // Drawn first, offset by `shadowOffset` canvas units (no shadow when 0).
    Color shadowColor{0, 0, 0, 0.35f};
    Vec2 shadowOffset{0, 0};

    // Size of the laid-out text in canvas units (the widest line; all lines).
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(UiQuadSink& sink) override;

    static void Describe(TypeBuilder<Text>& b);

private:
    // The layout for a pixel scale, rebuilt only when something it depends on changed.
    const TextLayout& LayoutFor(float scale) const;
    int PixelSize(float scale) const;

    std::string _text;
    mutable TextLayout _layout;
    mutable std::string _layoutText;
    mutable int _layoutPixelSize = -1;
    mutable float _layoutWrap = -1;
    mutable bool _layoutRich = false;
    mutable bool _layoutBold = false;
    mutable float _layoutSpacing = -1;
};

template <> struct EnumTable<TextAnchor> {
    static constexpr EnumEntry<TextAnchor> entries[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};

} // namespace engine
