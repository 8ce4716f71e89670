/*
 * Covers what the tween system does as a whole: pool capacity, resets, the clock it plays on, and
 * tweens whose target is destroyed. Two helpers make linear tweens, one on a plain float and one
 * on a component that is also set as the tween's target. Destroying an object does not end its
 * tweens on the spot; they are dropped when next updated or asked to complete. Several tests
 * depend on that gap between the target's death and the tween's.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {
class TweenManagerTest : public testing_support::EngineTest {};

Tween FloatTween(float& value, float end, float duration) {
    return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}

// A component whose memory a tween writes into; freed with its object.
class Gauge : public Component {
public:
    float level = 0;
};

Tween GaugeTween(Gauge& gauge, float end, float duration) {
    // The lambdas copy this pointer, which dangles once the object is freed. SetTarget below is
    // what lets the tween notice that and stop using it.
    Gauge* g = &gauge;
    return Tween::To([g] { return g->level; }, [g](float v) { g->level = v; }, end, duration)
        .SetEase(Ease::Linear)
        .SetTarget(gauge);
}

// Both texts carry the capacities 4 and 2 that the growth test reserves, and have to change
// together with them.
const char* const TWEENS_GREW = "More than 4 tweens alive at once: the pool grows past its reserved capacity";
const char* const SEQUENCES_GREW =
    "More than 2 sequences alive at once: the pool grows past its reserved capacity";
} // namespace

TEST_F(TweenManagerTest, GoingPastTheReservedCapacityGrowsAndLogsOnce) {
    TweenManager::SetTweensCapacity(4, 2);
    // Sized once and never resized, because each tween keeps a reference to its element.
    std::vector<float> values(30, 0.0f);
    for (float& v : values)
        FloatTween(v, 1, 1);
    for (int i = 0; i < 5; ++i)
        Sequence::Create().AppendInterval(1);
    // Sequences are counted apart: the five created above do not add to the 30 tweens.
    EXPECT_EQ(TweenManager::ActiveTweens(), 30);
    EXPECT_EQ(TweenManager::ActiveSequences(), 5);
    // Of the 30 tweens 26 go past the reservation, but the message appears once per pool, not once
    // per tween.
    EXPECT_EQ(Log::Count(LogLevel::Info, TWEENS_GREW), 1);
    EXPECT_EQ(Log::Count(LogLevel::Info, SEQUENCES_GREW), 1);
    StepFrames(2, 0.25);
    for (float v : values)
        EXPECT_FLOAT_EQ(v, 0.5f);
}

// Filling both pools exactly to their capacity is still within it; the captured log must hold no
// message at all.
TEST_F(TweenManagerTest, WithinTheReservationNothingIsLogged) {
    TweenManager::SetTweensCapacity(125, 40);
    std::vector<float> values(125, 0.0f);
    for (float& v : values)
        FloatTween(v, 1, 1);
    for (int i = 0; i < 40; ++i)
        Sequence::Create().AppendInterval(1);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(TweenManagerTest, ResetKillsEverythingSilentlyAndTweensStillRunOncePerFrame) {
    float before = 0;
    int callbacks = 0;
    Tween old = FloatTween(before, 1, 1).OnKill([&] { ++callbacks; });
    Sequence seq = Sequence::Create().AppendInterval(1).OnKill([&] { ++callbacks; });
    Reset::All();
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // Unlike Kill, a reset drops tweens and sequences without running their OnKill callbacks.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(TweenManager::ActiveTweens(), 0);
    // A fresh tween after the reset advances once per frame, not twice.
    float after = 0;
    FloatTween(after, 1, 1);
    World::Step(0.25);
    // If the reset left the tween update hooked in twice, this would read 0.5.
    EXPECT_FLOAT_EQ(after, 0.25f);
    EXPECT_EQ(before, 0.0f);
}

TEST_F(TweenManagerTest, TweensPlayOnGameTimeInTheTweenPhase) {
    float value = 0;
    FloatTween(value, 1, 1);
    Time::SetTimeScale(0.5f);
    StepFrames(2, 0.25);
    // Two frames of 0.25 s at half speed are 0.25 s of game time.
    EXPECT_FLOAT_EQ(value, 0.25f);
    // A frame longer than the cap plays only the capped time.
    Time::SetTimeScale(1);
    World::Step(2.0);
    EXPECT_FLOAT_EQ(value, 0.25f + Time::MAX_DELTA_TIME);
}

TEST_F(TweenManagerTest, TargetFreedMidFlightKillsTheTweenWithoutTouchingIt) {
    GameObject* object = GameObject::Create("gauge");
    Gauge* gauge = object->AddComponent<Gauge>();
    int completed = 0, killed = 0;
    Tween t = GaugeTween(*gauge, 10, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    World::Step(0.25);
    EXPECT_FLOAT_EQ(gauge->level, 2.5f);
    GameObject::Destroy(object);
    World::Step(0.25); // the tween still writes; the object goes at the end of the frame
    // The target went at the end of the last frame, but nothing has examined the tween since, so
    // its handle still counts as active.
    EXPECT_TRUE(t.IsActive());
    // Asking to complete now must not write into the freed component.
    t.Complete();
    EXPECT_FALSE(t.IsActive());
    World::Step(0.25);
    EXPECT_EQ(completed, 0);
    // The kill happened inside Complete; the frame after it must not report a second one.
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenManagerTest, TargetFreedWhileWaitingIsKilledAtTheNextUpdate) {
    GameObject* object = GameObject::Create("gauge");
    Gauge* gauge = object->AddComponent<Gauge>();
    int killed = 0;
    Tween t = GaugeTween(*gauge, 10, 1).SetDelay(1).OnKill([&] { ++killed; });
    GameObject::DestroyImmediate(object);
    // The tween is still in its delay and has written nothing. Freeing the target does not reach
    // the tween by itself; the next update finds out.
    EXPECT_TRUE(t.IsActive());
    t.Pause(); // even a paused tween lets go of a freed target
    World::Step(0.25);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(killed, 1);
}
