// The interface drawn in real frames over the 3D view.
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontCache.h"
#include "tests/render/RenderFixture.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Near;
using testing_support::PointerRecorder;
using testing_support::Ui;

namespace {
const Color RED(1, 0, 0, 1);
const Color BLUE(0, 0, 1, 1);
const Color WHITE(1, 1, 1, 1);
const Color BLACK(0, 0, 0, 1);

// 90 × 160 pixels: the canvas is 1080 × 1920 at 1/12 scale, 12 units a pixel.
class UiDrawTest : public testing_support::RenderTest {
protected:
    static Vec2 Centre() { return Vec2(WIDTH / 2.0f, HEIGHT / 2.0f); }
};
} // namespace

TEST_F(UiDrawTest, ImageDrawsOverTheCube) {
    MakeCamera();
    MakeCube({0, 0, 0}, RED);
    Transform& canvas = Ui::MakeCanvas()->GetTransform();
    // A blue square in the upper half of the cube's area, 240 units (20 px) wide.
    Ui::MakeImage(canvas, {0, 120}, {240, 240}, BLUE);
    // 12 units make a pixel, so 120 up is 10 pixels and the square spans from the centre line to
    // 20 pixels above it. The first sample is in its middle, the second 5 pixels below its lower
    // edge.
    Draw();
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2 + 10), BLUE)) << "the interface is drawn on top";
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2 - 5), RED)) << "the cube shows where the image is not";
    Vec4 box;
    EXPECT_EQ(CountNear(BLUE, 0.1f, &box), 20 * 20);
}

TEST_F(UiDrawTest, RoundedAndCircleShapesCutTheirCorners) {
    Transform& canvas = Ui::MakeCanvas()->GetTransform();
    MakeCamera();
    Image* circle = Ui::MakeImage(canvas, {0, 0}, {960, 960}, WHITE); // 80 px across
    circle->shape = ImageShape::Circle;
    Draw();
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), WHITE));
    // 38 pixels out on both axes is still within the 80-pixel square but about 54 from the centre,
    // beyond the 40-pixel radius.
    EXPECT_TRUE(Near(Pixel(WIDTH / 2 - 38, HEIGHT / 2 - 38), BLACK))
        << "a corner of the square is outside the circle";
    // The tolerance of 0.5 also takes in edge pixels that are only partly white; the count should
    // then come within 60 of the ideal area, about 5027.
    const float area = static_cast<float>(CountNear(WHITE, 0.5f));
    EXPECT_NEAR(area, math::PI * 40 * 40, 60.0f);
}

TEST_F(UiDrawTest, FilledImageShowsOnlyItsFraction) {
    MakeCamera();
    Transform& canvas = Ui::MakeCanvas()->GetTransform();
    Image* bar = Ui::MakeImage(canvas, {0, 0}, {960, 240}, WHITE); // 80 × 20 px
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0.25f);
    Draw();
    Vec4 box;
    // A quarter of 80 pixels is 20, over the full 20-pixel height.
    EXPECT_EQ(CountNear(WHITE, 0.1f, &box), 20 * 20);
    EXPECT_EQ(box.x, WIDTH / 2 - 40) << "a horizontal fill grows from the left";
    // Half a turn covers half of the bar's 1600 pixels; the allowance of 20 is for pixels along
    // the cut.
    bar->fillMethod = FillMethod::Radial360;
    bar->SetFillAmount(0.5f);
    Draw();
    EXPECT_NEAR(CountNear(WHITE, 0.1f), 80 * 20 / 2, 20);
    bar->SetFillAmount(0);
    Draw();
    EXPECT_EQ(CountNear(WHITE, 0.1f), 0);
}

TEST_F(UiDrawTest, TextDrawsAsWideAsItMeasures) {
    MakeCamera();
    Transform& canvas = Ui::MakeCanvas()->GetTransform();
    Text* label = Ui::MakeText(canvas, {0, 0}, {1080, 400}, "LEVEL 12", 144); // 12 px tall type
    label->alignment = TextAnchor::MiddleLeft;
    Draw();
    ASSERT_FALSE(FontCache::FontFile().empty()) << "the build copies the interface font";
    Vec4 box;
    ASSERT_GT(CountNear(WHITE, 0.6f, &box), 0);
    // The box holds the first and last matching columns, so the number of columns needs the + 1.
    const float inked = (box.z - box.x + 1) * 12; // pixels back to canvas units
    EXPECT_NEAR(inked, label->preferredWidth(), 3 * 12.0f);
    EXPECT_GT(label->preferredWidth(), 144 * 3) << "eight characters are wider than three em";
    // The label is 1080 units wide, the whole 90-pixel screen, so its left edge is column 0.
    EXPECT_NEAR(box.x, 0, 2) << "left-aligned text starts at the left edge";
    // Markup colours part of the text.
    label->SetText("<color=#0000FF>LEVEL</color> 12");
    Draw();
    EXPECT_GT(CountNear(BLUE, 0.3f), 20);
    EXPECT_GT(CountNear(WHITE, 0.3f), 20);
}

TEST_F(UiDrawTest, CanvasGroupAtAlphaZeroDrawsNothingAndTakesNoClicks) {
    MakeCamera();
    Transform& canvas = Ui::MakeCanvas()->GetTransform();
    GameObject* groupObject = Ui::MakeElement(canvas, Vec2(0), {1080, 1920}, "Group");
    auto* group = groupObject->AddComponent<CanvasGroup>();
    Image* button = Ui::MakeImage(groupObject->transform(), Vec2(0), {480, 480}, WHITE);
    std::vector<std::string> log;
    button->GetGameObject().AddComponent<PointerRecorder>(&log);
    group->SetAlpha(0);
    Draw();
    EXPECT_EQ(CountNear(WHITE, 0.2f), 0);
    // Press and release each get a frame of their own, so the recorder would have logged them by
    // the check if the group let them through.
    ScriptedInput::Press(Centre());
    Draw();
    ScriptedInput::Release();
    Draw();
    EXPECT_TRUE(log.empty());
    group->SetAlpha(0.5f);
    Draw();
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), Color(0.5f, 0.5f, 0.5f, 1), 0.02f))
        << "half-faded white on black";
}

TEST_F(UiDrawTest, DisabledCanvasDrawsNothing) {
    MakeCamera();
    Canvas* canvas = Ui::MakeCanvas();
    Ui::MakeImage(canvas->GetTransform(), Vec2(0), {480, 480}, WHITE);
    // Drawing once while enabled proves the image is visible, so the zero counts afterwards come
    // from the canvas being disabled.
    Draw();
    EXPECT_GT(CountNear(WHITE), 0);
    canvas->SetEnabled(false);
    Draw();
    EXPECT_EQ(CountNear(WHITE), 0);
    // Zero quads means nothing was submitted for the overlay, which black pixels alone would not
    // show.
    EXPECT_EQ(Renderer::stats().overlayQuads, 0);
}

TEST_F(UiDrawTest, HigherSortingOrderDrawsOnTop) {
    MakeCamera();
    // The canvas with the higher order is created first, so being created last cannot be what puts
    // it on top.
    Canvas* top = Ui::MakeCanvas(2);
    Canvas* bottom = Ui::MakeCanvas(1);
    Ui::MakeImage(top->GetTransform(), Vec2(0), {480, 480}, BLUE);
    Ui::MakeImage(bottom->GetTransform(), Vec2(0), {960, 960}, RED);
    Draw();
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), BLUE));
    // Blue reaches 20 pixels from the centre and red 40, so at 30 only red is there.
    EXPECT_TRUE(Near(Pixel(WIDTH / 2 + 30, HEIGHT / 2), RED));
    top->sortingOrder = 0;
    Draw();
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), RED));
}

TEST_F(UiDrawTest, PreviewCameraDrawsIntoAnImage) {
    // The 3D preview of a menu: a camera far from the scene draws one object
    // into a render texture that an image shows.
    MakeCamera();
    Camera* preview = MakeCamera({100, 0, -3});
    preview->GetGameObject().SetTag("Untagged");
    // Zero alpha here is what makes the empty parts of the texture see-through in the image.
    preview->backgroundColor = Color(0, 0, 0, 0);
    // The size is given only here; the image below looks the texture up by name alone, so this
    // call has to come first.
    preview->SetTargetTexture(RenderTexture::Get("Preview", 64, 64));
    MakeCube({100, 0, 0}, BLUE, "sphere");
    Image* image = Ui::MakeImage(Ui::MakeCanvas()->GetTransform(), Vec2(0), {480, 480}, WHITE);
    image->SetRenderTexture(RenderTexture::Get("Preview"));
    Draw();
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), BLUE)) << "the sphere seen through the image";
    // 19 pixels out on both axes is just within the 40-pixel image but outside the sphere's
    // outline.
    EXPECT_TRUE(Near(Pixel(WIDTH / 2 + 19, HEIGHT / 2 + 19), BLACK))
        << "its clear background lets the screen show";
    EXPECT_EQ(Renderer::stats().passes, 2);
}
