/*
 * Checks how a root canvas turns the screen's pixel size into a scale factor and a size in canvas
 * units, and how elements and nested canvases build on that. The tests set the screen size first,
 * build a canvas through the fixture, then compare world corners or hit points, which for a screen
 * canvas are in pixels. The expected numbers follow from a reference of 1080 × 1920, so a 540 ×
 * 960 screen gives a scale of 0.5. Where the screen or hierarchy changes after setup,
 * UiSystem::Refresh() runs before anything is read.
 */
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Ui;

namespace {
class CanvasTest : public testing_support::EngineTest {};
} // namespace

TEST_F(CanvasTest, ReferenceResolutionScalesToTheScreen) {
    struct Case {
        int width, height;
        CanvasScaleMode mode;
        float match;
        float scale;
        Vec2 size;
    };
    // On 1920 × 1080 the width ratio is 1920 / 1080 = 1.7778 and the height ratio 1080 / 1920 =
    // 0.5625. Expand takes the smaller and Shrink the larger; the size is the screen divided by
    // the scale, as in 1920 / 0.5625 = 3413.33. A match of 0.5 blends the ratios by their
    // geometric mean, sqrt(1.7778 × 0.5625) = 1, where a plain average would give 1.17.
    const Case cases[] = {
        {540, 960, CanvasScaleMode::Expand, 0, 0.5f, {1080, 1920}},
        {1080, 1920, CanvasScaleMode::Expand, 0, 1.0f, {1080, 1920}},
        // A wide window: the whole portrait layout fits, centred, the canvas grows sideways.
        {1920, 1080, CanvasScaleMode::Expand, 0, 0.5625f, {3413.33f, 1920}},
        // A tall phone: the canvas grows upwards instead.
        {1080, 2400, CanvasScaleMode::Expand, 0, 1.0f, {1080, 2400}},
        {1920, 1080, CanvasScaleMode::Shrink, 0, 1.7778f, {1080, 607.5f}},
        {1920, 1080, CanvasScaleMode::MatchWidthOrHeight, 0, 1.7778f, {1080, 607.5f}},
        {1920, 1080, CanvasScaleMode::MatchWidthOrHeight, 1, 0.5625f, {3413.33f, 1920}},
        {1920, 1080, CanvasScaleMode::MatchWidthOrHeight, 0.5f, 1.0f, {1920, 1080}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Canvas* canvas = Ui::MakeCanvas();
        canvas->scaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        canvas->FitToScreen();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.5f) << c.width << "x" << c.height;
        // Each case leaves no canvas behind for the next.
        GameObject::DestroyImmediate(&canvas->GetGameObject());
    }
}

TEST_F(CanvasTest, ElementsOfAScreenCanvasSitInScreenPixels) {
    Screen::SetSize(540, 960);
    Canvas* canvas = Ui::MakeCanvas();
    GameObject* corner = Ui::MakeElement(canvas->GetTransform(), Vec2(0), {100, 100});
    auto* rt = corner->GetComponent<RectTransform>();
    rt->SetAnchors(Vec2(1, 1), Vec2(1, 1));
    rt->SetPivot(Vec2(1, 1));
    rt->SetAnchoredPosition(Vec2(0));
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(glm::distance(corners[2], Vec3(540, 960, 0)), 0, 1e-3f) << "top-right corner of the screen";
    // At scale 0.5 the element is 50 pixels wide and high, so its bottom-left corner is at 540 -
    // 50 = 490 and 960 - 50 = 910.
    EXPECT_NEAR(glm::distance(corners[0], Vec3(490, 910, 0)), 0, 1e-3f) << "100 canvas units are 50 pixels";
}

TEST_F(CanvasTest, ResizedScreenKeepsAnchoredElementsInPlace) {
    Screen::SetSize(540, 960);
    Canvas* canvas = Ui::MakeCanvas();
    GameObject* top = Ui::MakeElement(canvas->GetTransform(), Vec2(0), {200, 100});
    auto* rt = top->GetComponent<RectTransform>();
    rt->SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
    rt->SetAnchoredPosition(Vec2(0, -100));
    Screen::SetSize(540, 1200); // a taller window: the canvas grows to 1080 × 2400
    UiSystem::Refresh();
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // The element's centre is 100 units, or 50 pixels, below the top edge, and half its height of
    // 100 units adds 25 pixels back: 1175.
    EXPECT_NEAR(corners[1].y, 1200 - 50 + 25, 1e-3f) << "still 100 units below the top edge";
    EXPECT_NEAR(rt->anchoredPosition().y, -100, 1e-4f);
}

TEST_F(CanvasTest, SortingCanvasIsTheNearestOverridingOrRootCanvas) {
    Canvas* root = Ui::MakeCanvas();
    GameObject* a = Ui::MakeElement(root->GetTransform(), Vec2(0), {10, 10});
    Canvas* plain = a->AddComponent<Canvas>();
    GameObject* b = Ui::MakeElement(a->transform(), Vec2(0), {10, 10});
    Canvas* overriding = b->AddComponent<Canvas>();
    overriding->overrideSorting = true;
    // A nested canvas that doesn't override sorting defers to the root.
    EXPECT_EQ(plain->SortingCanvas(), root);
    EXPECT_EQ(overriding->SortingCanvas(), overriding);
    EXPECT_EQ(overriding->RootCanvas(), root);
    EXPECT_FLOAT_EQ(overriding->scaleFactor(), root->scaleFactor());
}

TEST_F(CanvasTest, CanvasUnderPlainObjectsIsStillAScreenCanvas) {
    Screen::SetSize(540, 960);
    GameObject* scene = GameObject::Create("Scene");
    scene->transform().SetPosition({100, -40, 3});
    scene->transform().SetLocalScale(Vec3(2));
    scene->transform().SetEulerAngles({0, 30, 0});
    GameObject* canvasObject = GameObject::Create("Canvas", &scene->transform());
    canvasObject->AddComponent<RectTransform>();
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    EXPECT_TRUE(canvas->isRootCanvas());
    GameObject* button = Ui::MakeElement(canvasObject->transform(), Vec2(0), {200, 200});
    UiSystem::Refresh();
    // 200 units are 100 pixels, so the button reaches 50 pixels from the screen's centre: 45 is
    // inside, 55 outside.
    EXPECT_TRUE(button->GetComponent<RectTransform>()->ContainsScreenPoint({270 + 45, 480 - 45}));
    EXPECT_FALSE(button->GetComponent<RectTransform>()->ContainsScreenPoint({270 + 55, 480}));
    // The scene object's scale of 2 must not come through, or this would be 1.
    EXPECT_NEAR(canvas->GetTransform().lossyScale().x, 0.5f, 1e-5f);
}
