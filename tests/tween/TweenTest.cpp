/*
 * Tests a single tween through its life: created, delayed, started, updated, looped, and then
 * completed or killed. Values live in local floats that the getter and setter reach by reference,
 * and Counts records how often each callback ran. A tween reads its start value only when it
 * begins, and tweens are updated in the order they were created, which the chaining and kill tests
 * depend on. Kills requested from inside a callback are settled after the running update. Once a
 * tween has ended, its handle stays harmless to use.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
class TweenTest : public testing_support::EngineTest {};

// A tween of a plain float held by the test.
Tween FloatTween(float& value, float end, float duration) {
    return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
}

// Counts of each callback of one tween.
struct Counts {
    int start = 0, update = 0, step = 0, complete = 0, kill = 0;
    // The callbacks point at this Counts object, so it must stay in place for as long as the tween
    // lives. A test that sets OnUpdate again afterwards replaces the counter and has to count by
    // itself. The handle is returned so that the call can wrap a chain.
    Tween Watch(Tween t) {
        return t.OnStart([this] { ++start; })
            .OnUpdate([this] { ++update; })
            .OnStepComplete([this] { ++step; })
            .OnComplete([this] { ++complete; })
            .OnKill([this] { ++kill; });
    }
};
} // namespace

TEST_F(TweenTest, ValueIsStartPlusChangeTimesEaseWithOutQuadByDefault) {
    float plain = 2, linear = 2;
    FloatTween(plain, 6, 1);
    FloatTween(linear, 6, 1).SetEase(Ease::Linear);
    World::Step(0.25);
    // OutQuad(0.25) = 1 - 0.75 * 0.75 = 0.4375, which puts the value at 3.75; the linear one is at
    // 2 + 4 * 0.25 = 3.
    EXPECT_FLOAT_EQ(plain, 2 + 4 * 0.4375f);
    EXPECT_FLOAT_EQ(linear, 3);
    StepFrames(3, 0.25);
    EXPECT_EQ(plain, 6.0f);
    EXPECT_EQ(linear, 6.0f);
}

// InBack at the midpoint is 0.25 * ((s + 1) * 0.5 - s). With the overshoot of 10 kept from the
// first call that is 0.25 * (5.5 - 10) = -1.125; a tween that was never given one uses the default
// and dips only to about -0.088.
TEST_F(TweenTest, SettingAnEaseWithoutOvershootKeepsTheCurrentOne) {
    float keeps = 0, fresh = 0, curve = 0;
    FloatTween(keeps, 1, 1).SetEase(Ease::OutBack, 10).SetEase(Ease::InBack);
    FloatTween(fresh, 1, 1).SetEase(Ease::InBack);
    FloatTween(curve, 1, 1).SetEase(AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}});
    StepFrames(2, 0.25);
    EXPECT_NEAR(keeps, -1.125f, 1e-5f);
    EXPECT_NEAR(fresh, -0.0876975f, 1e-5f);
    EXPECT_NEAR(curve, 0.5f, 1e-6f);
}

TEST_F(TweenTest, EveryValueTypeInterpolates) {
    int i = 0;
    Vec2 v2(0);
    Vec3 v3(1, 1, 1);
    Color c(0, 0, 0, 1);
    Quat q(1, 0, 0, 0);
    Tween::To([&] { return i; }, [&](int v) { i = v; }, 10, 1).SetEase(Ease::Linear);
    Tween::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2(4, -4), 1).SetEase(Ease::Linear);
    Tween::To([&] { return v3; }, [&](const Vec3& v) { v3 = v; }, Vec3(3, 1, -1), 1).SetEase(Ease::Linear);
    Tween::To([&] { return c; }, [&](const Color& v) { c = v; }, Color(1, 0.5f, 0, 0), 1)
        .SetEase(Ease::Linear);
    // 270 degrees about y the long way is 90 the short way round.
    Tween::To([&] { return q; }, [&](const Quat& v) { q = v; }, math::Euler(0, 270, 0), 1)
        .SetEase(Ease::Linear);
    StepFrames(2, 0.25);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(v2, Vec2(2, -2));
    EXPECT_EQ(v3, Vec3(2, 1, 0));
    EXPECT_EQ(c, Color(0.5f, 0.25f, 0, 0.5f));
    // The short way runs from 0 to -90 degrees, so half of it is -45, read back as 315.
    EXPECT_NEAR(math::ToEuler(q).y, 315, 1e-3f);
}

TEST_F(TweenTest, IntegersRoundHalfToEven) {
    int toOne = 0, toThree = 0;
    Tween::To([&] { return toOne; }, [&](int v) { toOne = v; }, 1, 1).SetEase(Ease::Linear);
    Tween::To([&] { return toThree; }, [&](int v) { toThree = v; }, 3, 1).SetEase(Ease::Linear);
    StepFrames(2, 0.25);
    // This case tells the rule apart from rounding halves up, which would give 1 here; 1.5 becomes
    // 2 either way.
    EXPECT_EQ(toOne, 0);   // 0.5 rounds down to the even 0
    EXPECT_EQ(toThree, 2); // 1.5 rounds up to the even 2
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelayNotAtCreation) {
    float value = 0;
    Counts counts;
    counts.Watch(FloatTween(value, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f));
    World::Step(0.25);
    EXPECT_EQ(counts.start, 0);
    EXPECT_EQ(counts.update, 0);
    value = 4; // moved by someone else while the tween waits
    World::Step(0.25);
    EXPECT_EQ(counts.start, 1);
    // The second frame uses up the delay exactly, so the tween starts with no time played: it
    // reads 4 and leaves it there. Half a second later it is at 4 + 6 * 0.5 = 7.
    EXPECT_EQ(value, 4.0f);
    StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(TweenTest, ChainedTweensOnOnePropertyStartWhereThePreviousEnded) {
    float chained = 0, delayed = 0;
    FloatTween(chained, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&chained] {
        FloatTween(chained, 20, 0.5f).SetEase(Ease::Linear);
    });
    FloatTween(delayed, 10, 0.5f).SetEase(Ease::Linear);
    // Starts on the same frame in which the tween above ends. Being created later it is updated
    // later, so it reads the finished 10; the other way round it would start from 5.
    FloatTween(delayed, 20, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    StepFrames(2, 0.25);
    EXPECT_EQ(chained, 10.0f);
    EXPECT_EQ(delayed, 10.0f);
    // The tween made by the callback plays from the next frame on.
    World::Step(0.25);
    EXPECT_FLOAT_EQ(chained, 15);
    EXPECT_FLOAT_EQ(delayed, 15);
    World::Step(0.25);
    EXPECT_EQ(chained, 20.0f);
    EXPECT_EQ(delayed, 20.0f);
}

TEST_F(TweenTest, KillAndCompleteFireTheirCallbacks) {
    enum class Op { KillKeep, KillComplete, Complete };
    struct Case {
        Op op;
        float value;
        // Completing adds one update for the jump to the end, so 2 against 1 for a plain kill.
        // Complete also ends the tween, which is why its kill count is 1 as well.
        int update, complete, kill;
    };
    for (const Case& c : {Case{Op::KillKeep, 5, 1, 0, 1}, Case{Op::KillComplete, 10, 2, 1, 1},
                          Case{Op::Complete, 10, 2, 1, 1}}) {
        float value = 0;
        Counts counts;
        Tween t = counts.Watch(FloatTween(value, 10, 0.5f).SetEase(Ease::Linear));
        World::Step(0.25);
        if (c.op == Op::KillKeep)
            t.Kill(false);
        else if (c.op == Op::KillComplete)
            t.Kill(true);
        else
            t.Complete();
        EXPECT_FALSE(t.IsActive());
        StepFrames(3, 0.25);
        EXPECT_FLOAT_EQ(value, c.value) << int(c.op);
        EXPECT_EQ(counts.start, 1);
        EXPECT_EQ(counts.update, c.update) << int(c.op);
        EXPECT_EQ(counts.complete, c.complete) << int(c.op);
        EXPECT_EQ(counts.kill, c.kill) << int(c.op);
    }
}

// Completing skips the 5 s delay and reads the start value at that moment. Each incremental loop
// adds 3 - 1 = 2, so three loops end at 1 + 3 * 2 = 7.
TEST_F(TweenTest, CompletingBeforeTheDelayEndsJumpsToTheEndOfAllLoops) {
    float value = 1;
    Counts counts;
    Tween t = counts.Watch(FloatTween(value, 3, 1).SetDelay(5).SetLoops(3, LoopType::Incremental));
    t.Complete();
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_EQ(counts.kill, 1);
}

// An endless loop has no final value to jump to. Complete is ignored and the tween plays on, while
// Kill(true) ends it where it stands, at 5, with no completion.
TEST_F(TweenTest, AForeverLoopCannotBeCompletedAndKillTrueJustKillsIt) {
    float value = 0;
    Counts counts;
    Tween t = counts.Watch(FloatTween(value, 10, 1).SetEase(Ease::Linear).SetLoops(-1));
    StepFrames(2, 0.25);
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(counts.complete, 0);
    EXPECT_EQ(counts.kill, 1);
}

TEST_F(TweenTest, KillFromInsideItsOwnCallbackTakesEffectAfterTheUpdate) {
    float value = 0;
    Counts counts;
    // Declared ahead of the assignment so that the callback below can capture the handle and use
    // it once it is filled.
    Tween t;
    bool activeInside = true;
    t = counts.Watch(FloatTween(value, 10, 0.5f).SetEase(Ease::Linear));
    // On the frame that reaches the end: no completion once killed.
    t.OnUpdate([&] {
        ++counts.update;
        if (counts.update == 2) {
            t.Kill();
            activeInside = t.IsActive();
        }
    });
    StepFrames(2, 0.25);
    // The handle reports inactive as soon as Kill is called, although OnKill runs only when the
    // update is over. The second frame had already written the end value 10, but the loop step and
    // the completion are dropped.
    EXPECT_FALSE(activeInside);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(counts.complete, 0);
    EXPECT_EQ(counts.step, 0);
    EXPECT_EQ(counts.kill, 1);
    World::Step(0.25);
    EXPECT_EQ(counts.update, 2);
}

TEST_F(TweenTest, KillTrueFromInsideItsOwnCallbackCompletesOnce) {
    float value = 0;
    Counts counts;
    Tween t;
    t = counts.Watch(FloatTween(value, 10, 1).SetEase(Ease::Linear));
    t.OnUpdate([&] {
        ++counts.update;
        t.Kill(true);
    });
    World::Step(0.25);
    EXPECT_EQ(value, 10.0f);
    // The first update is the ordinary frame and the second comes from the jump to the end. That
    // one calls Kill(true) again from inside, which must neither jump nor complete a second time.
    EXPECT_EQ(counts.update, 2);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_EQ(counts.kill, 1);
}

TEST_F(TweenTest, ATweenKilledByAnotherTweensCallbackDoesNotMoveThatFrame) {
    float first = 0, second = 0;
    Tween victim;
    // Created first and so updated first: its completion kills the victim before the victim's turn
    // in the same frame. The handle is captured by reference because it is assigned only on the
    // next line.
    FloatTween(first, 1, 0.25f).OnComplete([&victim] { victim.Kill(); });
    victim = FloatTween(second, 1, 1).SetEase(Ease::Linear);
    World::Step(0.25);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 0.0f);
    EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenTest, LoopTypesReplayReverseOrAccumulate) {
    struct Case {
        LoopType type;
        Ease ease;
        float at[3]; // a quarter into each loop
        float end;
    };
    // Linear 0 -> 10 over 1 s, three loops; the yoyo with OutQuad plays its
    // ease backwards on the way back.
    for (const Case& c : {Case{LoopType::Restart, Ease::Linear, {2.5f, 2.5f, 2.5f}, 10},
                          Case{LoopType::Yoyo, Ease::Linear, {2.5f, 7.5f, 2.5f}, 10},
                          Case{LoopType::Yoyo, Ease::OutQuad, {4.375f, 9.375f, 4.375f}, 10},
                          Case{LoopType::Incremental, Ease::Linear, {2.5f, 12.5f, 22.5f}, 30}}) {
        float value = 0;
        Counts counts;
        counts.Watch(FloatTween(value, 10, 1).SetEase(c.ease).SetLoops(3, c.type));
        for (int loop = 0; loop < 3; ++loop) {
            StepFrames(loop == 0 ? 1 : 4, 0.25);
            EXPECT_FLOAT_EQ(value, c.at[loop]) << "loop type " << int(c.type) << ", loop " << loop;
            // Step completions equal the loops already finished, which is the index of the current
            // one.
            EXPECT_EQ(counts.step, loop);
        }
        StepFrames(4, 0.25);
        EXPECT_FLOAT_EQ(value, c.end);
        EXPECT_EQ(counts.step, 3);
        EXPECT_EQ(counts.complete, 1);
        EXPECT_EQ(counts.kill, 1);
    }
}

TEST_F(TweenTest, AnEvenYoyoEndsBackAtTheStart) {
    float value = 1;
    FloatTween(value, 5, 1).SetLoops(2, LoopType::Yoyo);
    // Two loops of 1 s need eight frames: out to 5 and back to 1.
    StepFrames(8, 0.25);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ZeroLoopsCountAsOneAndMinusOneLoopsForever) {
    float once = 0, forever = 0;
    Counts onceCounts, foreverCounts;
    onceCounts.Watch(FloatTween(once, 1, 0.5f).SetLoops(0));
    Tween endless = foreverCounts.Watch(FloatTween(forever, 1, 0.5f).SetLoops(-1));
    StepFrames(40, 0.25);
    EXPECT_EQ(onceCounts.step, 1);
    EXPECT_EQ(onceCounts.complete, 1);
    // 40 frames of 0.25 s are 10 s, which holds 20 loops of 0.5 s.
    EXPECT_EQ(foreverCounts.step, 20);
    EXPECT_EQ(foreverCounts.complete, 0);
    EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenTest, CallbacksFireInOrder) {
    std::vector<std::string> log;
    float value = 0;
    FloatTween(value, 1, 0.25f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    StepFrames(2, 0.25);
    // Each frame plays one whole loop. At the inner boundary the step comes before that frame's
    // update, but at the very end the update comes first, followed by step, complete and kill.
    EXPECT_EQ(log,
              (std::vector<std::string>{"start", "step", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnItsFirstUpdate) {
    float value = 0;
    Counts counts;
    counts.Watch(FloatTween(value, 3, 0));
    // Creating the tween writes nothing, even with no duration; the value changes on the first
    // frame, however short.
    EXPECT_EQ(value, 0.0f);
    World::Step(0.01);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(counts.update, 1);
    EXPECT_EQ(counts.complete, 1);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    float value = 0;
    Tween t = FloatTween(value, 10, 1).SetEase(Ease::Linear);
    World::Step(0.25);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // A second of paused time is not made up later: after Play the tween goes on from 2.5 and one
    // frame takes it to 5.
    StepFrames(4, 0.25);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.Play();
    World::Step(0.25);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, AHandleOfAnEndedTweenNeverReachesItsSlotsNextOccupant) {
    float a = 0, b = 0;
    Tween old = FloatTween(a, 1, 0.1f);
    World::Step(0.25);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = FloatTween(b, 1, 1); // most likely in the slot `old` had
    // Calls through a handle whose tween has ended must do nothing, even if its storage now
    // belongs to the new tween.
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill(true); // an empty handle does nothing
}

TEST_F(TweenTest, AShakeOfAPlainValueReturnsExactlyToIt) {
    Vec3 value(0.5f, -2, 3);
    int completed = 0;
    Tween::Shake<Vec3>([&value] { return value; }, [&value](Vec3 v) { value = v; }, 0.5f, {1, 1, 1})
        .OnComplete([&] { ++completed; });
    World::Step(0.1);
    // Checked 0.1 s into the 0.5 s shake, to show that the value really moved before it is
    // compared with its start.
    EXPECT_NE(value, Vec3(0.5f, -2, 3));
    StepFrames(3, 0.25);
    EXPECT_EQ(completed, 1);
    // Exact equality: the shake has to finish on the start value itself, with no rounding left
    // over from the offsets.
    EXPECT_EQ(value, Vec3(0.5f, -2, 3));
}
