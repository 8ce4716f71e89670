/*
 * Runs tweens on real transforms and checks what they write, frame by frame and at the end. A test
 * starts tweens through the Tweens helpers, then advances the stepped clock, with StepFrames where
 * only the result matters and with World::Step where every frame is inspected. Nothing moves
 * between steps, so elapsed time is exactly what a test asked for. Midway values are compared
 * where the ease is set to linear; elsewhere the checks look at ends and bounds.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::ExpectNear;

namespace {
class TransformTweensTest : public testing_support::EngineTest {
protected:
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    void SetUp() override {
        // The base set-up comes first, so that the object is created in the freshly reset game.
        EngineTest::SetUp();
        object = GameObject::Create("tweened");
        transform = &object->transform();
    }
};

// The rotation angle in degrees between two rotations.
float DegreesBetween(const Quat& a, const Quat& b) {
    // A quaternion and its negation are the same rotation, so the sign of the dot product is
    // dropped; otherwise equal rotations could read as 360 degrees apart.
    const float d = std::abs(glm::dot(a, b));
    // Rounding can lift the dot product of equal rotations just above 1, where acos gives NaN; the
    // cap turns that into 0 degrees.
    return 2 * std::acos(std::min(1.0f, d)) * math::RAD2DEG;
}
} // namespace

TEST_F(TransformTweensTest, MovesAndScalesReachTheirEnds) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale(Vec3(2));
    GameObject* child = GameObject::Create("child", &parent->transform());
    // Move takes a world position. Under a parent at x 10 with scale 2, (12, 3, 0) is local (2 /
    // 2, 3 / 2, 0), the (1, 1.5, 0) expected at the end.
    Tweens::Move(child->transform(), {12, 3, 0}, 1);
    Tweens::LocalMove(*transform, {1, 2, 3}, 1).SetEase(Ease::Linear);
    Tweens::Scale(*transform, 3, 1);
    StepFrames(2, 0.25);
    ExpectNear(transform->localPosition(), {0.5f, 1, 1.5f});
    StepFrames(2, 0.25);
    ExpectNear(child->transform().position(), {12, 3, 0});
    ExpectNear(child->transform().localPosition(), {1, 1.5f, 0});
    EXPECT_EQ(transform->localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(transform->localScale(), Vec3(3));
}

TEST_F(TransformTweensTest, LocalMoveXLeavesTheOtherAxesFree) {
    Tweens::LocalMoveX(*transform, 590, 1);
    StepFrames(2, 0.25);
    // Moves y halfway through the tween. A tween that wrote the whole vector from its own start
    // would pull y back to 0.
    transform->SetLocalPosition({transform->localPosition().x, 7, 0});
    StepFrames(2, 0.25);
    EXPECT_EQ(transform->localPosition(), Vec3(590, 7, 0));
}

TEST_F(TransformTweensTest, RotationModesReadTheEndAnglesTheirOwnWay) {
    struct Case {
        RotateMode mode;
        Vec3 from;
        Vec3 to;
        float halfwayZ;
        float endZ;
    };
    for (const Case& c : {
             Case{RotateMode::Fast, {0, 0, 0}, {0, 0, 360}, 0, 0},            // the short way: no turn at all
             Case{RotateMode::Fast, {0, 0, 350}, {0, 0, 10}, 0, 10},          // through 0, not back round
             Case{RotateMode::FastBeyond360, {0, 0, 0}, {0, 0, 360}, 180, 0}, // one whole turn
             Case{RotateMode::LocalAxisAdd, {0, 0, 90}, {0, 0, 90}, 135, 180}, // relative to the start
         }) {
        transform->SetLocalEulerAngles(c.from);
        Tweens::LocalRotate(*transform, c.to, 1, c.mode).SetEase(Ease::Linear);
        StepFrames(2, 0.25);
        // Angles are compared by their difference, since the same rotation may read as 0 or 360.
        // Halfway, LocalAxisAdd stands at 90 + 45 = 135.
        EXPECT_NEAR(math::DeltaAngle(transform->localEulerAngles().z, c.halfwayZ), 0, 1e-3f) << int(c.mode);
        StepFrames(2, 0.25);
        EXPECT_NEAR(math::DeltaAngle(transform->localEulerAngles().z, c.endZ), 0, 1e-3f) << int(c.mode);
    }
}

TEST_F(TransformTweensTest, WorldRotationTurnsUnderARotatedParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("child", &parent->transform());
    Tweens::Rotate(child->transform(), {0, 180, 0}, 1);
    StepFrames(4, 0.25);
    EXPECT_LT(DegreesBetween(child->transform().rotation(), math::Euler(0, 180, 0)), 0.1f);
    // The target is a world rotation: 180 degrees less the parent's 90 leaves 90 for the child
    // itself.
    EXPECT_LT(DegreesBetween(child->transform().localRotation(), math::Euler(0, 90, 0)), 0.1f);
}

TEST_F(TransformTweensTest, AnEndlessSpinAboutZLoopsSeamlessly) {
    transform->SetLocalEulerAngles({0, 0, 30});
    Tween spin = Tweens::LocalRotate(*transform, {0, 0, 360}, 1, RotateMode::LocalAxisAdd)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Restart);
    float previous = transform->localEulerAngles().z;
    // 0.1 s frames: every frame turns 36 degrees, also across each wrap.
    for (int frame = 0; frame < 35; ++frame) {
        World::Step(0.1);
        const float now = transform->localEulerAngles().z;
        // The difference is taken the short way round, so the step from 354 to 30 counts as 36 and
        // not as -324.
        EXPECT_NEAR(math::DeltaAngle(previous, now), 36, 1e-2f) << "frame " << frame;
        previous = now;
    }
    EXPECT_TRUE(spin.IsPlaying());
}

TEST_F(TransformTweensTest, AShakeEndsExactlyAtTheStartAndKeepsAZeroStrengthAxisStill) {
    const Vec3 start(1.3f, 2.7f, -4.1f);
    transform->SetLocalPosition(start);
    int completed = 0;
    Tweens::ShakePosition(*transform, 1, {1, 0, 0.5f}).OnComplete([&] { ++completed; });
    float furthest = 0;
    // The shake needs about 60 frames; the limit of 70 stops the loop if completion never comes,
    // and the count after the loop then fails.
    for (int frame = 0; frame < 70 && completed == 0; ++frame) {
        World::Step(1.0 / 60.0);
        const Vec3 p = transform->localPosition();
        EXPECT_EQ(p.y, start.y) << "frame " << frame;
        EXPECT_LE(std::abs(p.x - start.x), 1.0f + 1e-5f);
        EXPECT_LE(std::abs(p.z - start.z), 0.5f + 1e-5f);
        furthest = std::max(furthest, glm::distance(p, start));
    }
    EXPECT_EQ(completed, 1);
    // Without this, a shake that never moved would pass every bound above.
    EXPECT_GT(furthest, 0.1f);
    EXPECT_EQ(transform->localPosition(), start);
}

TEST_F(TransformTweensTest, ASnappingShakeWritesWholeUnits) {
    transform->SetLocalPosition({0.25f, 0, 0});
    Tweens::ShakePosition(*transform, 1, {3, 3, 0}, 10, 90, true);
    // These 30 frames cover half of the shake, where each position must be whole. The start, x
    // 0.25, is not, so the return to it has to be written without rounding.
    for (int frame = 0; frame < 30; ++frame) {
        World::Step(1.0 / 60.0);
        const Vec3 p = transform->localPosition();
        EXPECT_EQ(p, glm::round(p));
    }
    StepFrames(40);
    EXPECT_EQ(transform->localPosition(), Vec3(0.25f, 0, 0));
}

TEST_F(TransformTweensTest, RotationAndScaleShakesReturnToTheirStart) {
    const Quat rotation = math::Euler(10, 20, 30);
    transform->SetLocalRotation(rotation);
    transform->SetLocalScale({1, 2, 1});
    Tweens::ShakeRotation(*transform, 0.5f, {0, 0, 45});
    Tweens::ShakeScale(*transform, 0.5f, {0.3f, 0.3f, 0.3f});
    World::Step(0.1);
    EXPECT_GT(DegreesBetween(transform->localRotation(), rotation), 0.5f);
    // With the 0.1 s already run this makes 0.6 s, past the end of both shakes.
    StepFrames(30);
    // A dot product one float step below 1 already reads as about 0.04 degrees, so this limit
    // accepts no such loss: the start rotation itself must be written back.
    EXPECT_LT(DegreesBetween(transform->localRotation(), rotation), 1e-3f);
    EXPECT_EQ(transform->localScale(), Vec3(1, 2, 1));
}

TEST_F(TransformTweensTest, APunchWithoutElasticityNeverCrossesTheStart) {
    const Vec3 start(0, 1, 0);
    transform->SetLocalPosition(start);
    int completed = 0;
    Tweens::PunchPosition(*transform, {0, 2, 0}, 1, 10, 0).OnComplete([&] { ++completed; });
    float highest = 0;
    for (int frame = 0; frame < 70 && completed == 0; ++frame) {
        World::Step(1.0 / 60.0);
        const Vec3 p = transform->localPosition();
        // With elasticity 0 the backswings have no length, so y falls back to 1 at most and never
        // below it.
        EXPECT_GE(p.y, start.y) << "frame " << frame;
        EXPECT_EQ(p.x, 0.0f);
        highest = std::max(highest, p.y);
    }
    EXPECT_EQ(completed, 1);
    // The peak is 1 + 2 = 3; the lower limit leaves room for frames that step over it.
    EXPECT_GT(highest, 2.5f);
    EXPECT_EQ(transform->localPosition(), start);
}

TEST_F(TransformTweensTest, AnElasticPunchSwingsBackPastTheStart) {
    transform->SetLocalPosition({0, 0, 0});
    Tweens::PunchScale(*transform, {1, 1, 1}, 1, 10, 1);
    float lowest = 1;
    for (int frame = 0; frame < 70; ++frame) {
        World::Step(1.0 / 60.0);
        lowest = std::min(lowest, transform->localScale().x);
    }
    // At full elasticity the first backswing is nearly as long as the punch, taking the scale far
    // below its resting 1.
    EXPECT_LT(lowest, 0.9f);
    EXPECT_EQ(transform->localScale(), Vec3(1));
}

TEST_F(TransformTweensTest, ColourHelpersTweenThroughGetterAndSetter) {
    Color color(1, 0, 0, 1);
    auto get = [&color] { return color; };
    auto set = [&color](const Color& c) { color = c; };
    Tweens::ToColor(get, set, Color(0, 0, 1, 1), 1).SetEase(Ease::Linear);
    // Both tweens work on one colour, so Fade must keep the red and blue that ToColor writes.
    // Halfway, red, blue and alpha each stand at 0.5.
    Tweens::Fade(get, set, 0, 1).SetEase(Ease::Linear);
    StepFrames(2, 0.25);
    EXPECT_EQ(color, Color(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(TransformTweensTest, ShortcutsTargetTheObjectAndDieWithIt) {
    int killed = 0, completed = 0;
    Tweens::LocalMove(*transform, {5, 0, 0}, 1).OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
    Tweens::ShakeRotation(*transform, 1, {0, 0, 30}).OnKill([&] { ++killed; });
    World::Step(0.25);
    GameObject::Destroy(object);
    // 80 frames are about 1.33 s, longer than either tween, so one that outlived its object would
    // have had time to complete.
    StepFrames(80);
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(completed, 0);
}
