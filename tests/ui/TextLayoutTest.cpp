/*
 * Checks text layout in three stages: markup is parsed into styled segments, segments are built
 * into lines, and runs are rasterised into the shared font atlas. Expected widths are taken from
 * FontCache::Measure and not written as numbers, so the tests hold for whichever font is found.
 * The tests that measure or draw text first require a font file.
 */
#include "engine/ui/TextLayout.h"

#include "engine/render/Screen.h"
#include "engine/ui/FontCache.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class TextLayoutTest : public testing_support::EngineTest {};

// Flattens segments into one string so that a whole parse can be compared at once. Bold is written
// before the colour, and channels are scaled to 0 to 255, so a bold green word reads
// [both|b|0,255,0].
std::string Describe(const std::vector<TextSegment>& segments) {
    std::string out;
    for (const TextSegment& s : segments) {
        out += "[" + s.text;
        if (s.bold)
            out += "|b";
        if (s.hasColor)
            out += "|" + std::to_string(static_cast<int>(s.color.r * 255)) + "," +
                   std::to_string(static_cast<int>(s.color.g * 255)) + "," +
                   std::to_string(static_cast<int>(s.color.b * 255));
        out += "]";
    }
    return out;
}
} // namespace

TEST_F(TextLayoutTest, MarkupSplitsTextIntoStyledSegments) {
    struct Case {
        const char* text;
        bool rich;
        const char* segments;
    };
    const Case cases[] = {
        {"LEVEL 3", true, "[LEVEL 3]"},
        {"<b>x5</b> crystals", true, "[x5|b][ crystals]"},
        {"<color=#FF0000>red</color> plain", true, "[red|255,0,0][ plain]"},
        {"<color=\"#00FF00\"><b>both</b></color>", true, "[both|b|0,255,0]"},
        {"<b>a<color=#0000FF>b</color>c</b>", true, "[a|b][b|b|0,0,255][c|b]"},
        // Not markup, so shown as written.
        {"1 < 2 > 0", true, "[1 < 2 > 0]"},
        {"<i>x</i>", true, "[<i>x</i>]"},
        {"</b>stray", true, "[</b>stray]"},
        {"<color=#XYZ>x</color>", true, "[<color=#XYZ>x</color>]"},
        {"<b>x</b>", false, "[<b>x</b>]"},
        // An unclosed tag styles the rest.
        {"<b>open", true, "[open|b]"},
    };
    // The source text is added to the message because the failing case could not be told from the
    // line number.
    for (const Case& c : cases)
        EXPECT_EQ(Describe(ParseMarkup(c.text, c.rich, false)), c.segments) << c.text;
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndWrapBetweenWords) {
    ASSERT_FALSE(FontCache::FontFile().empty());
    // A wrap width of 0 means no wrapping, so only newlines can break the text.
    const auto one = TextLayout::Build(ParseMarkup("Tap to continue", true, false), 40, 0, 1);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_FLOAT_EQ(one.width(), FontCache::Measure("Tap to continue", 40, false).x);
    const auto two = TextLayout::Build(ParseMarkup("Tap\nto continue", true, false), 40, 0, 1);
    EXPECT_EQ(two.lines.size(), 2u);
    EXPECT_FLOAT_EQ(two.height(), 2 * two.lineHeight);
    // Just enough room for "continue" and 2 more. "Tap to" fits, but neither "Tap to continue" nor
    // "continue now" does, which gives three lines.
    const float wrap = FontCache::Measure("continue", 40, false).x + 2;
    const auto wrapped = TextLayout::Build(ParseMarkup("Tap to continue now", true, false), 40, wrap, 1);
    ASSERT_EQ(wrapped.lines.size(), 3u);
    for (const auto& line : wrapped.lines)
        EXPECT_LE(line.width, wrap);
    EXPECT_EQ(wrapped.lines[0].pieces[0].text, "Tap to");
    EXPECT_EQ(wrapped.lines[1].pieces[0].text, "continue") << "the space at the break is dropped";
    EXPECT_EQ(wrapped.lines[2].pieces[0].text, "now");
    // A word longer than the wrap width stays whole on a line of its own.
    const auto narrow = TextLayout::Build(ParseMarkup("continue", true, false), 40, 10, 1);
    EXPECT_EQ(narrow.lines.size(), 1u);
}

TEST_F(TextLayoutTest, BoldRunsCarryMoreInkAndLabelsReportCanvasUnits) {
    ASSERT_FALSE(FontCache::FontFile().empty());
    // Adds up the alpha of the pixels a run covers in the atlas. The run's uv holds the low corner
    // in x and y and the high corner in z and w as fractions, so they are multiplied by the atlas
    // size to get pixels. The run is rasterised before the atlas is fetched, so that its pixels
    // are there to read.
    auto ink = [](bool bold) {
        const FontCache::Run* run = FontCache::Rasterize("Awesome!", 40, bold);
        const Texture& atlas = *FontCache::atlas();
        float sum = 0;
        const auto w = static_cast<float>(atlas.width());
        const auto h = static_cast<float>(atlas.height());
        for (int y = static_cast<int>(run->uv.y * h); y < static_cast<int>(run->uv.w * h); ++y)
            for (int x = static_cast<int>(run->uv.x * w); x < static_cast<int>(run->uv.z * w); ++x)
                sum += atlas.GetPixel(x, y).a;
        return sum;
    };
    // Bold must add more than 5 percent, so a bold flag that changes nothing would fail.
    EXPECT_GT(ink(true), ink(false) * 1.05f);
    // Compares pointers, not contents: the second call must return the very same run.
    EXPECT_EQ(FontCache::Rasterize("Awesome!", 40, false), FontCache::Rasterize("Awesome!", 40, false))
        << "a run is rasterised once";
    Screen::SetSize(540, 960); // half a pixel per canvas unit
    Text* label = testing_support::Ui::MakeText(testing_support::Ui::MakeCanvas()->GetTransform(), Vec2(0),
                                                {800, 200}, "Awesome!", 80);
    // A size of 80 canvas units is 40 pixels on this screen, so the label's text is measured at 40
    // and the result doubled to get back to canvas units.
    EXPECT_NEAR(label->preferredWidth(), FontCache::Measure("Awesome!", 40, false).x * 2, 1e-3f);
    label->SetText("");
    EXPECT_EQ(label->preferredWidth(), 0);
}
