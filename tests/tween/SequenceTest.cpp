/*
 * Builds sequences out of float tweens, intervals and callbacks, steps the world by hand and
 * checks values, log order and handle state at chosen times. Tweens write straight into local
 * floats through captured references, while the fixture's helpers push names into one shared log,
 * so a comparison with an expected vector checks both the order and the number of callbacks.
 * Entries have to be placed before the first step, because playing locks the timeline. Frames of
 * 0.25 s add up exactly in binary floating point, which lets a check land right on an entry's
 * start or end.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
class SequenceTest : public testing_support::EngineTest {
protected:
    // Filled by Linear and Note through a captured `this`, in the order the callbacks run.
    std::vector<std::string> log;
    // A linear tween of `value` that logs its completion under `name`.
    Tween Linear(float& value, float end, float duration, std::string name = "") {
        // Both lambdas hold a reference to `value`, so the float must outlive the tween.
        Tween t = Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
                      .SetEase(Ease::Linear);
        // An unnamed tween gets no completion callback, so it leaves no trace in the log.
        if (!name.empty())
            t.OnComplete([this, name] { log.push_back(name); });
        return t;
    }
    // The name is captured by value because the callback runs long after the argument is gone.
    std::function<void()> Note(std::string name) {
        return [this, name] { log.push_back(name); };
    }
};

class Gauge : public Component {
public:
    float level = 0;
};
} // namespace

TEST_F(SequenceTest, AppendGoesAtTheEndAndJoinWhereTheLastEntryWent) {
    float a = 0, b = 0, c = 0;
    Sequence s = Sequence::Create()
                     .Append(Linear(a, 1, 1))
                     .Join(Linear(b, 1, 0.5f))
                     .Append(Linear(c, 1, 1))
                     .Join(Tween()); // an empty handle is refused
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    World::Step(0.25);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 0.0f);
    StepFrames(4, 0.25);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.25f);
}

// An interval counts as the last entry, so b is placed at 1 s, not at 0 and not at 2 s. It ends at
// 1.5 s, inside the interval, and the duration stays 2. At 1.25 s b is 0.25 / 0.5 = 0.5.
TEST_F(SequenceTest, JoinAfterAnIntervalStartsWhereTheIntervalStarted) {
    float a = 0, b = 0;
    Sequence s = Sequence::Create().Append(Linear(a, 1, 1)).AppendInterval(1).Join(Linear(b, 1, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    StepFrames(4, 0.25);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    World::Step(0.25);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, InsertPlacesAtItsTimeAndOwnDelaysOffsetEntries) {
    float a = 0, b = 0, c = 0;
    Sequence s = Sequence::Create()
                     .Insert(1, Linear(a, 1, 1))
                     .Insert(0, Linear(b, 1, 0.5f))
                     .Append(Linear(c, 1, 1).SetDelay(0.5f));
    // Append went after the latest end (2 s), plus its own delay.
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    World::Step(0.25);
    EXPECT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    StepFrames(9, 0.25); // 2.5 s
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 0.0f);
    StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

// The tween a ends at 0.1 s, the callbacks sit at 0.2 s and b ends at 0.05 + 0.2 = 0.25 s, so b's
// completion comes after them. Entries sharing a time fire in the order they were added. The
// sequence's own update follows the entries and comes before its completion.
TEST_F(SequenceTest, CallbacksFireInTimelineOrderEvenWhenOneFrameJumpsPastThemAll) {
    float a = 0, b = 0;
    Sequence::Create()
        .AppendCallback(Note("first"))
        .Append(Linear(a, 1, 0.1f, "a"))
        .AppendCallback(Note("after a"))
        .Insert(0.05f, Linear(b, 1, 0.2f, "b"))
        .InsertCallback(0.2f, Note("at 0.2"))
        .JoinCallback(Note("joined at 0.2"))
        .OnUpdate(Note("sequence update"))
        .OnComplete(Note("sequence complete"));
    World::Step(0.3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "a", "after a", "at 0.2", "joined at 0.2", "b",
                                             "sequence update", "sequence complete"}));
}

// The callback sits at time 0 of a timeline with no length, so the frame that uses up the 0.5 s
// delay both starts and finishes the sequence.
TEST_F(SequenceTest, AnEmptySequenceWithADelayActsAsADelayedCall) {
    Sequence::Create().SetDelay(0.5f).AppendCallback(Note("called"));
    World::Step(0.25);
    EXPECT_TRUE(log.empty());
    World::Step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"called"}));
}

TEST_F(SequenceTest, AnEaseOnTheSequenceWarpsTheWholeTimeline) {
    float a = 0, b = 0;
    Sequence::Create()
        .Append(Linear(a, 1, 1))
        .Append(Linear(b, 1, 1).SetEase(Ease::OutQuad))
        .SetEase(Ease::OutQuad);
    // Half a second in: the playhead is at 2 * OutQuad(0.25) = 0.875.
    StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(a, 0.875f);
    // One second in: playhead 1.5, so b is half-way and eases OutQuad itself.
    StepFrames(2, 0.25);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.75f);
}

// OutBack runs above 1 before it settles, so the playhead passes the end of the timeline and comes
// back. That return must not make the nested tween complete a second time. The 21 frames of 0.05 s
// reach 1.05 s, so rounding in the summed time cannot leave the sequence short of its end.
TEST_F(SequenceTest, AnOvershootingEaseCompletesNestedTweensOnce) {
    float a = 0;
    Sequence::Create().Append(Linear(a, 1, 1, "a")).SetEase(Ease::OutBack, 3);
    StepFrames(21, 0.05);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

// One cycle lasts 2 s. At 1.25 s the second tween is at 10 + 10 * 0.25 = 12.5; at 2.5 s the first
// one is half-way again from its original start of 0. The last 14 frames reach 6 s, the end of the
// third cycle.
TEST_F(SequenceTest, ALoopingSequenceRewindsAndRefiresNestedCompletions) {
    float value = 0;
    int cycles = 0, done = 0;
    Sequence::Create()
        .Append(Linear(value, 10, 1, "up"))
        .Append(Linear(value, 20, 1, "further"))
        .AppendCallback(Note("end"))
        .SetLoops(3)
        .OnStepComplete([&] { ++cycles; })
        .OnComplete([&] { ++done; });
    StepFrames(5, 0.25); // 1.25 s: the second tween reads 10 as its start
    EXPECT_FLOAT_EQ(value, 12.5f);
    StepFrames(5, 0.25); // 2.5 s: rewound to the first tween's start
    EXPECT_FLOAT_EQ(value, 5);
    StepFrames(14, 0.25);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(cycles, 3);
    EXPECT_EQ(done, 1);
    const std::vector<std::string> cycle{"up", "further", "end"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(log, expected);
}

// The way out lasts 1 s and the way back another. At 0.75 s and at 1.25 s the playhead is at 0.75,
// going opposite ways, so both read 7.5; at 1.75 s it is at 0.25. The callback at 0.5 is passed at
// 0.5 s and again at 1.5 s.
TEST_F(SequenceTest, AYoyoSequencePlaysBackToTheStart) {
    float value = 0;
    Sequence::Create()
        .Append(Linear(value, 10, 1, "up"))
        .InsertCallback(0.5f, Note("middle"))
        .SetLoops(2, LoopType::Yoyo);
    StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(value, 7.5f);
    StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 7.5f);
    StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 2.5f);
    StepFrames(2, 0.25);
    EXPECT_EQ(value, 0.0f);
    // Callbacks fire each time the playhead passes them; a nested tween
    // completes on the way out only.
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "up", "middle"}));
}

// Killed at 0.5 s, the sequence jumps to its end: b reaches 2 without having started, and both
// nested completions fire, but the callback placed between them stays silent.
TEST_F(SequenceTest, KillTrueCompletesNestedTweensButFiresNoTimelineCallbacks) {
    float a = 0, b = 0;
    int complete = 0, update = 0;
    Sequence s = Sequence::Create()
                     .Append(Linear(a, 1, 1, "a"))
                     .AppendCallback(Note("timeline"))
                     .Append(Linear(b, 2, 1, "b"))
                     .OnUpdate([&] { ++update; })
                     .OnComplete([&] { ++complete; });
    StepFrames(2, 0.25);
    s.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(update, 3); // two frames, then once for the jump
    EXPECT_EQ(complete, 1);
    EXPECT_FALSE(s.IsActive());
}

// Kill without an argument keeps the values where they are. The nested tween dies with its
// sequence, so its own OnKill runs once and its handle goes inactive, and the four later frames
// leave a at 0.5.
TEST_F(SequenceTest, KillFalseLeavesValuesAndKillsNestedTweens) {
    float a = 0;
    int nestedKilled = 0, completed = 0;
    Tween t = Linear(a, 1, 1).OnKill([&] { ++nestedKilled; }).OnComplete([&] { ++completed; });
    Sequence s = Sequence::Create().Append(t);
    StepFrames(2, 0.25);
    s.Kill();
    StepFrames(4, 0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(nestedKilled, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceFromANestedCallbackWaitsForTheUpdate) {
    float a = 0, b = 0;
    // Declared before it is assigned, because the nested callback captures the handle by reference
    // and needs it to be filled in by the time it runs.
    Sequence s;
    s = Sequence::Create()
            .Append(Linear(a, 1, 0.25f).OnComplete([&] { s.Kill(); }))
            .Join(Linear(b, 1, 0.5f))
            .OnKill(Note("killed"));
    World::Step(0.25);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"killed"}));
    World::Step(0.25);
    // The frame in which the kill was asked for still moved b to 0.25 / 0.5 = 0.5; the frame after
    // it did not.
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, EntriesAreLockedOnceTheSequencePlays) {
    float a = 0, late = 0;
    Sequence s = Sequence::Create().Append(Linear(a, 1, 1));
    World::Step(0.25);
    Tween t = Linear(late, 1, 1);
    // Both calls are refused, the tween and the callback, hence two errors and a duration that
    // stays at 1.
    s.Append(t).AppendCallback(Note("never"));
    EXPECT_EQ(Log::Count(LogLevel::Error, "A sequence cannot take new entries once it has started playing"),
              2);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    // The refused tween plays on its own.
    World::Step(0.25);
    EXPECT_FLOAT_EQ(late, 0.25f);
}

// The second sequence refuses the tween and stays empty. Once nested, the tween ignores Kill and
// Pause through its own handle, yet pausing the sequence that holds it makes IsPlaying false.
TEST_F(SequenceTest, ATweenBelongsToOneSequenceAndCannotBeControlledOnItsOwn) {
    float a = 0;
    Tween t = Linear(a, 1, 1);
    Sequence first = Sequence::Create().Append(t);
    Sequence second = Sequence::Create().Append(t);
    EXPECT_EQ(Log::Count(LogLevel::Error, "A tween can belong to only one sequence"), 1);
    EXPECT_FLOAT_EQ(second.Duration(), 0);
    t.Kill();
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    first.Pause();
    EXPECT_FALSE(t.IsPlaying());
}

// The playing tween is left out, and the endless one is cut to a single cycle of 1 s, since a
// timeline needs a finite length. The duration of 1 is therefore b alone.
TEST_F(SequenceTest, ATweenThatAlreadyPlaysOrLoopsForeverIsHandledOnPlacement) {
    float a = 0, b = 0;
    Tween playing = Linear(a, 1, 1);
    World::Step(0.25);
    Sequence s = Sequence::Create().Append(playing).Append(Linear(b, 1, 1).SetLoops(-1));
    EXPECT_EQ(Log::Count(LogLevel::Error, "A tween that has started playing cannot be placed in a sequence"),
              1);
    EXPECT_EQ(Log::Count(LogLevel::Error, "A tween looping for ever plays once inside a sequence"), 1);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
}

// The object is gone at once, so the next frame must drop the gauge tween before its setter writes
// through g. The joined tween still reaches 1 and the sequence completes normally.
TEST_F(SequenceTest, ANestedTweenWhoseTargetIsFreedIsDroppedAndTheSequenceGoesOn) {
    GameObject* object = GameObject::Create("gauge");
    Gauge* gauge = object->AddComponent<Gauge>();
    float other = 0;
    int killed = 0, done = 0;
    // A local copy of the pointer, captured by value in both lambdas.
    Gauge* g = gauge;
    Tween onGauge = Tween::To([g] { return g->level; }, [g](float v) { g->level = v; }, 1.0f, 1)
                        .SetTarget(*gauge)
                        .OnKill([&] { ++killed; });
    Sequence s = Sequence::Create().Append(onGauge).Join(Linear(other, 1, 1)).OnComplete([&] { ++done; });
    World::Step(0.25);
    GameObject::DestroyImmediate(object);
    StepFrames(3, 0.25);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(onGauge.IsActive());
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ASequenceWhoseTargetIsFreedDiesQuietly) {
    GameObject* object = GameObject::Create("owner");
    float a = 0;
    int completed = 0;
    Sequence s =
        Sequence::Create().Append(Linear(a, 1, 1)).SetTarget(*object).OnComplete([&] { ++completed; });
    World::Step(0.25);
    GameObject::Destroy(object);
    StepFrames(8, 0.25);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(completed, 0);
    // Destroy takes effect at the end of the frame, so one more frame plays and a goes from 0.25
    // to 0.5 before the sequence is killed.
    EXPECT_FLOAT_EQ(a, 0.5f);
}
