// The render scale's policy against a simulated machine, and the renderer
// drawing a scaled scene under an interface at full resolution.
#include "engine/render/RenderScale.h"

#include "engine/render/Renderer.h"
#include "tests/render/RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;
using testing_support::Near;

namespace {
constexpr double BUDGET = 1.0 / 60.0;

// A machine whose frame costs `fixed` seconds plus `perPixels` at full
// resolution, shrinking with the pixels; the loop waits out the rest of the
// budget, so a frame lasts at least the budget.
struct Machine {
    double fixed = 0.004;
    double perPixels = 0.020;
    double Work(float scale) const { return fixed + perPixels * scale * scale; }
};

// Runs `frames` frames; returns how often the scale changed.
int Play(RenderScale& policy, const Machine& machine, int frames) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) {
        const float before = policy.scale();
        const double work = machine.Work(before);
        policy.AddFrame(std::max(work, BUDGET), work, BUDGET);
        changes += policy.scale() != before ? 1 : 0;
    }
    return changes;
}
} // namespace

TEST(RenderScale, FrameCostBeyondAnyScaleStepsDownToTheFloorAndNoFurther) {
    RenderScale policy;
    policy.SetDynamic();
    const Machine slow{0.030, 0.060};
    Play(policy, slow, 200);
    EXPECT_FLOAT_EQ(policy.scale(), RenderScale::MIN_SCALE);
    Play(policy, slow, 2000);
    EXPECT_FLOAT_EQ(policy.scale(), RenderScale::MIN_SCALE);
}

TEST(RenderScale, SettlesOnTheLargestScaleTheMachineHoldsAndRarelyRetriesAbove) {
    RenderScale policy;
    policy.SetDynamic();
    const Machine machine; // 24 ms at full scale; 0.8 is the largest that holds 60 fps
    Play(policy, machine, 100);
    EXPECT_FLOAT_EQ(policy.scale(), 0.8f);
    // Over a minute the policy may try 0.9 now and then, each try undone
    // sooner than the last wait, but holds 0.8 nearly all the time.
    int above = 0;
    int changes = 0;
    for (int i = 0; i < 3600; ++i) {
        changes += Play(policy, machine, 1);
        above += policy.scale() > 0.85f ? 1 : 0;
        ASSERT_GE(policy.scale(), 0.75f);
    }
    EXPECT_LE(changes, 8);
    EXPECT_LT(above, 3600 / 50);
}

TEST(RenderScale, OneLongFrameAmongOnTimeOnesMovesNothing) {
    RenderScale policy;
    policy.SetDynamic();
    for (int i = 0; i < 100; ++i) {
        // A level being laid: one frame of a third of a second every so often.
        const double interval = i % 20 == 10 ? 0.33 : BUDGET;
        policy.AddFrame(interval, std::min(interval, 0.012), BUDGET);
    }
    EXPECT_FLOAT_EQ(policy.scale(), RenderScale::MAX_SCALE);
}

TEST(RenderScale, ClimbsBackToFullResolutionWhenTheFramesShowRoom) {
    RenderScale policy;
    policy.SetDynamic();
    Play(policy, Machine{0.030, 0.060}, 200);
    ASSERT_FLOAT_EQ(policy.scale(), RenderScale::MIN_SCALE);
    // The heavy stretch is over: frames cost 5 ms at any scale.
    Play(policy, Machine{0.005, 0.0}, 6 * 60);
    EXPECT_FLOAT_EQ(policy.scale(), RenderScale::MAX_SCALE);
}

TEST(RenderScale, AFixedScaleNeverFollowsTheFrames) {
    struct Case {
        float asked;
        float kept;
    };
    for (const Case c : {Case{0.75f, 0.75f}, Case{0.2f, 0.5f}, Case{3.0f, 1.0f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 1.0f}}) {
        SCOPED_TRACE(c.asked);
        RenderScale policy;
        policy.SetFixed(c.asked);
        Play(policy, Machine{0.030, 0.060}, 300);
        EXPECT_FALSE(policy.dynamic());
        EXPECT_FLOAT_EQ(policy.scale(), c.kept);
    }
}

namespace {
const Color RED(1, 0, 0, 1);
const Color WHITE(1, 1, 1, 1);
const Color BLACK(0, 0, 0, 1);

class ScaledFrameTest : public testing_support::RenderTest {
protected:
    void StartAt(float scale) {
        RendererOptions options;
        options.headless = true;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.samples = 1;
        options.renderScale = scale;
        ASSERT_TRUE(Renderer::Init(options));
    }

    // A white bar of the interface, two pixels wide, from x = 20 to 22 over the whole height.
    void AddBar() {
        _bar = Renderer::AddOverlay([](OverlayList& out) {
            OverlayVertex corners[4];
            const Vec2 at[4] = {{20, 0}, {22, 0}, {22, HEIGHT}, {20, HEIGHT}};
            for (int i = 0; i < 4; ++i) {
                corners[i].position = at[i];
                corners[i].local = at[i] - Vec2(21, HEIGHT / 2.0f);
                corners[i].shape = Vec4(1, HEIGHT / 2.0f, 0, static_cast<float>(OverlayKind::RoundedRect));
            }
            out.AddQuad(nullptr, false, corners);
        });
    }

    ScopedConnection _bar;
};
} // namespace

TEST_F(ScaledFrameTest, HeadlessRunsDrawAtFullScaleUnlessAsked) {
    EXPECT_FALSE(Renderer::renderScaleIsDynamic());
    EXPECT_FLOAT_EQ(Renderer::renderScale(), 1.0f);
    StartAt(0.5f);
    EXPECT_FALSE(Renderer::renderScaleIsDynamic());
    EXPECT_FLOAT_EQ(Renderer::renderScale(), 0.5f);
}

TEST_F(ScaledFrameTest, AHalfScaleSceneFillsTheSameScreenUnderASharpInterface) {
    MakeCamera();
    MakeCube({0, 0, 0}, RED);
    AddBar();
    Draw();
    Vec4 fullBox;
    const int fullRed = CountNear(RED, 0.1f, &fullBox);
    ASSERT_GT(fullRed, 100);

    StartAt(0.5f);
    Draw();
    // The frame keeps the screen's size, and the cube covers the same place.
    EXPECT_EQ(_width, WIDTH);
    EXPECT_EQ(_height, HEIGHT);
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), RED));
    Vec4 box;
    const int red = CountNear(RED, 0.35f, &box);
    EXPECT_NEAR(red, fullRed, fullRed * 0.15);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(box[i], fullBox[i], 2.0f) << "edge " << i;
    // The interface is drawn at full resolution: its two-pixel bar has hard edges.
    for (int y : {5, HEIGHT / 2, HEIGHT - 5}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(Near(Pixel(19, y), BLACK, 0.02f));
        EXPECT_TRUE(Near(Pixel(20, y), WHITE, 0.02f));
        EXPECT_TRUE(Near(Pixel(21, y), WHITE, 0.02f));
        EXPECT_TRUE(Near(Pixel(22, y), BLACK, 0.02f));
    }
}
