#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Ui;

namespace {
class RectTransformTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920); // one pixel per canvas unit
        _canvas = &Ui::MakeCanvas()->GetTransform();
        _panel = Ui::MakeElement(*_canvas, Vec2(0), {600, 400}, "Panel")->GetComponent<RectTransform>();
    }
    RectTransform* Child() {
        return Ui::MakeElement(_panel->GetTransform(), Vec2(0), {100, 50}, "Child")
            ->GetComponent<RectTransform>();
    }
    Transform* _canvas = nullptr;
    RectTransform* _panel = nullptr;
};
} // namespace

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;     // in the element's own space
        Vec2 position; // local position in the panel (its pivot at the panel's centre)
    };
    const Case cases[] = {
        // Centred point anchors: the pivot at the anchored offset.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
        // Bottom-left corner, pivot bottom-left.
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0}, {0, 0, 100, 50}, {-300, -200}},
        // Stretched across the panel, 20 units inset on every side.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {-280, -180, 560, 360}, {0, 0}},
        // Stretched along the top edge, 80 tall, pivot at its top.
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {-300, -80, 600, 80}, {0, 200}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Child();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt->rect(), c.rect);
        EXPECT_EQ(Vec2(rt->GetTransform().localPosition()), c.position);
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* rt = Child();
    rt->SetAnchors(Vec2(1, 0), Vec2(1, 0));
    rt->SetAnchoredPosition(Vec2(-50, 25));
    const Vec3 before = rt->GetTransform().localPosition();
    rt->GetTransform().SetLocalPosition(before + Vec3(590 - before.x, 0, 0));
    EXPECT_NEAR(rt->anchoredPosition().x, 590 - 300, 1e-4f) << "the right edge of the panel is at x 300";
    // A tween of the local x (a hand hint sliding) is a move like any other.
    Tweens::LocalMoveX(rt->GetTransform(), 0, 0.5f);
    StepSeconds(0.6);
    EXPECT_NEAR(rt->anchoredPosition().x, -300, 1e-3f);
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionAndStretches) {
    RectTransform* pinned = Child();
    pinned->SetAnchors(Vec2(1, 1), Vec2(1, 1));
    pinned->SetAnchoredPosition(Vec2(-20, -20));
    RectTransform* stretched = Child();
    stretched->SetAnchors(Vec2(0, 0), Vec2(1, 1));
    stretched->SetSizeDelta(Vec2(0));
    _panel->SetSizeDelta(Vec2(800, 400));
    pinned->Sync();
    EXPECT_EQ(Vec2(pinned->GetTransform().localPosition()), Vec2(380, 180));
    EXPECT_EQ(pinned->anchoredPosition(), Vec2(-20, -20));
    EXPECT_EQ(stretched->rect().size(), Vec2(800, 400));
}

TEST_F(RectTransformTest, ScreenPointsMapIntoRotatedAndScaledElements) {
    RectTransform* rt = Child(); // 100 × 50 at the screen centre (540, 960)
    EXPECT_TRUE(rt->ContainsScreenPoint({540 + 45, 960 + 20}));
    EXPECT_FALSE(rt->ContainsScreenPoint({540 + 45, 960 + 30}));
    rt->GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(rt->ContainsScreenPoint({540 + 20, 960 + 45})) << "turned a quarter, it is tall now";
    EXPECT_FALSE(rt->ContainsScreenPoint({540 + 45, 960 + 20}));
    rt->GetTransform().SetLocalScale(Vec3(2));
    EXPECT_TRUE(rt->ContainsScreenPoint({540 + 40, 960 + 90}));
}

// Rectangles are kept between reads; a change anywhere up the chain must
// reach an element read before it, however the reads and changes interleave.
TEST_F(RectTransformTest, KeptRectanglesFollowChangesUpTheChain) {
    struct Case {
        const char* what;
        void (*change)(RectTransform& panel, RectTransform& middle, RectTransform& leaf,
                       RectTransform& other);
        Vec2 size; // the leaf's size after the change
    };
    // The middle and the leaf stretch over their parents, 20 units smaller on each axis.
    const Case cases[] = {
        {"the panel resized",
         [](RectTransform& panel, RectTransform&, RectTransform&, RectTransform&) {
             panel.SetSizeDelta({800, 500});
         },
         {760, 460}},
        {"the panel resized twice, the middle read between",
         [](RectTransform& panel, RectTransform& middle, RectTransform&, RectTransform&) {
             panel.SetSizeDelta({800, 500});
             (void)middle.rect();
             panel.SetSizeDelta({700, 300});
         },
         {660, 260}},
        {"the middle's anchors narrowed",
         [](RectTransform&, RectTransform& middle, RectTransform&, RectTransform&) {
             middle.SetAnchors(Vec2(0, 0), Vec2(0.5f, 1));
         },
         {260, 360}},
        {"the leaf moved under another element, which then resized",
         [](RectTransform&, RectTransform&, RectTransform& leaf, RectTransform& other) {
             other.SetSizeDelta({300, 300});
             leaf.GetTransform().SetParent(&other.GetTransform(), false);
             (void)leaf.rect();
             other.SetSizeDelta({200, 100});
         },
         {180, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _panel->SetSizeDelta({600, 400});
        RectTransform* middle = Child();
        RectTransform* leaf =
            Ui::MakeElement(middle->GetTransform(), Vec2(0), {10, 10}, "Leaf")->GetComponent<RectTransform>();
        RectTransform* other =
            Ui::MakeElement(*_canvas, Vec2(0), {50, 50}, "Other")->GetComponent<RectTransform>();
        for (RectTransform* rt : {middle, leaf}) {
            rt->SetAnchors(Vec2(0, 0), Vec2(1, 1));
            rt->SetSizeDelta({-20, -20});
        }
        EXPECT_EQ(leaf->size(), Vec2(560, 360));

        c.change(*_panel, *middle, *leaf, *other);

        EXPECT_EQ(leaf->size(), c.size);
    }
}
