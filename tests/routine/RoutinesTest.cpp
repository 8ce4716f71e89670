/*
 * Checks when routines run within a frame, how each kind of wait ends, and what stops a routine.
 * The Host component supplies endless, waiting and nested coroutines. The tests start them with
 * Routines::Start, step simulated frames and compare the order of the entries in g_log. Alongside
 * this, g_framesAlive counts live coroutine frames, so a stopped routine that keeps its frame
 * shows up. Both globals are reset before each test.
 */
#include "engine/routine/Routines.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Global, so that free functions and the static coroutines inside the tests can write to it
// without access to the fixture.
std::vector<std::string> g_log;
int g_framesAlive = 0; // frames of routines currently alive (constructed, not destroyed)

// Counts live coroutine frames: a local of this type dies with its frame.
struct FrameSentinel {
    // Counts once the body reaches the declaration, so a routine that was made but not run adds
    // nothing.
    FrameSentinel() { ++g_framesAlive; }
    ~FrameSentinel() { --g_framesAlive; }
    // A copy would be subtracted on destruction without having been added, so copying is ruled
    // out.
    FrameSentinel(const FrameSentinel&) = delete;
    FrameSentinel& operator=(const FrameSentinel&) = delete;
};

// Logs its Update and LateUpdate so routine resumption can be placed in the frame.
class Host : public Component {
public:
    // Off by default, so that other tests find only the routines' own entries in the log.
    bool logFrame = false;
    void Update() override {
        if (logFrame)
            g_log.push_back("Update");
    }
    void LateUpdate() override {
        if (logFrame)
            g_log.push_back("LateUpdate");
    }

    // Takes the name by value because the coroutine frame then owns it; a reference to the
    // caller's temporary would dangle after the first wait. The loop has no end, so this routine
    // finishes only by being stopped.
    Routine Ticker(std::string name) {
        FrameSentinel alive;
        for (int i = 0;; ++i) {
            g_log.push_back(name + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine Child() {
        FrameSentinel alive;
        g_log.push_back("child start");
        co_await WaitForSeconds{0.1f};
        g_log.push_back("child end");
    }
    // Awaits two children one after the other. Each call makes a new coroutine with a frame of its
    // own, so while a child waits two frames are alive.
    Routine Parent() {
        FrameSentinel alive;
        g_log.push_back("parent start");
        co_await Child();
        g_log.push_back("parent after child");
        co_await Child();
        g_log.push_back("parent end");
    }
};

class RoutinesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        g_framesAlive = 0;
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override {
        // The base reset comes first because it has to end the routines a test left running; only
        // then must the count be 0. Tests may therefore leave a Ticker behind.
        EngineTest::TearDown();
        EXPECT_EQ(g_framesAlive, 0) << "a routine frame outlived the reset";
    }
    Host* host = nullptr;
};

// Logs the frame number on which the wait ended. The tag is kept as a bare pointer across the
// wait, so callers must pass a string that outlives it, such as a literal.
Routine LogAfterGameSeconds(float s, const char* tag) {
    co_await WaitForSeconds{s};
    g_log.push_back(std::string(tag) + " " + std::to_string(Time::frameCount()));
}
Routine LogAfterRealSeconds(float s, const char* tag) {
    co_await WaitForSecondsRealtime{s};
    g_log.push_back(std::string(tag) + " " + std::to_string(Time::frameCount()));
}
} // namespace

TEST_F(RoutinesTest, RunAtOnceUpToTheFirstWaitThenOncePerFrame) {
    RoutineHandle h = Routines::Start(*host, host->Ticker("t"));
    // The first entry is written inside Start, before a frame has been stepped.
    EXPECT_EQ(g_log, (std::vector<std::string>{"t0"}));
    EXPECT_TRUE(h.IsRunning());
    StepFrames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"t0", "t1", "t2"}));
}

TEST_F(RoutinesTest, FrameWaitsResumeAfterUpdateAndEndOfFrameWaitsAfterLateUpdate) {
    struct Local {
        // A static function has no captures. A coroutine lambda would read its captures from the
        // lambda object, which could be gone by the time it resumes.
        static Routine Run() {
            co_await NextFrame{};
            g_log.push_back("next frame");
            // This wait begins after Update and so ends in the same frame, after LateUpdate. The
            // next one begins at the end of a frame and has to last until the end of the following
            // one.
            co_await WaitForEndOfFrame{};
            g_log.push_back("end of frame");
            co_await WaitForEndOfFrame{};
            g_log.push_back("end of next frame");
        }
    };
    host->logFrame = true;
    Routines::Start(*host, Local::Run());
    StepFrames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Update", "next frame", "LateUpdate", "end of frame", "Update",
                                               "LateUpdate", "end of next frame"}));
}

// Game seconds follow the time scale; real seconds do not.
TEST_F(RoutinesTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    Time::SetTimeScale(0.5f);
    Routines::Start(*host, LogAfterGameSeconds(1.0f, "game"));
    Routines::Start(*host, LogAfterRealSeconds(1.0f, "real"));
    // Each frame adds 0.1 real seconds but only 0.05 game seconds at half speed, so one second
    // takes 10 frames in real time and 20 in game time.
    StepFrames(30, 0.1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"real 10", "game 20"}));
}

TEST_F(RoutinesTest, ZeroSecondWaitStillWaitsForAFrameAndPausedTimeHoldsGameWaits) {
    Routines::Start(*host, LogAfterGameSeconds(0.0f, "zero"));
    // Even a wait of zero seconds suspends, so nothing has been logged when Start returns.
    EXPECT_TRUE(g_log.empty());
    StepFrames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"zero 1"}));
    g_log.clear();
    Time::SetTimeScale(0.0f);
    Routines::Start(*host, LogAfterGameSeconds(0.5f, "paused"));
    // At time scale 0 the game clock stands still: 100 frames bring the wait no nearer to its end.
    StepFrames(100, 0.1);
    EXPECT_TRUE(g_log.empty());
    Time::SetTimeScale(1.0f);
    StepFrames(5, 0.1);
    // One frame for the zero wait, 100 paused ones, then five of 0.1 seconds to fill the 0.5: 1 +
    // 100 + 5 = 106.
    EXPECT_EQ(g_log, (std::vector<std::string>{"paused 106"}));
}

TEST_F(RoutinesTest, WaitUntilChecksEveryFrameAndPassesAtOnceWhenAlreadyTrue) {
    // Static, so that the lambda can read it without a capture. It is set again on the next line
    // because a static keeps its value if the test is repeated in one process.
    static bool flag;
    flag = false;
    struct Local {
        static Routine Run() {
            // A condition that already holds does not suspend, so Start runs straight on to the
            // second wait.
            co_await WaitUntil{[] { return true; }};
            g_log.push_back("already true");
            co_await WaitUntil{[] { return flag; }};
            g_log.push_back("flag seen");
        }
    };
    Routines::Start(*host, Local::Run());
    EXPECT_EQ(g_log, (std::vector<std::string>{"already true"}));
    StepFrames(3);
    EXPECT_EQ(g_log.size(), 1u);
    flag = true;
    StepFrames(1);
    EXPECT_EQ(g_log.back(), "flag seen");
}

TEST_F(RoutinesTest, NestedRoutinesRunInsideTheirParent) {
    RoutineHandle h = Routines::Start(*host, host->Parent());
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent start", "child start"}));
    // Long enough for both children, which wait 0.1 seconds each.
    StepSeconds(0.5);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent after child",
                                        "child start", "child end", "parent end"}));
    EXPECT_FALSE(h.IsRunning());
    // The finished routine's frames are freed without the handle being stopped or destroyed.
    EXPECT_EQ(g_framesAlive, 0);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

// Every way a routine's owner stops running ends the routine and frees its
// frames, nested ones included.
TEST_F(RoutinesTest, StopWhenTheOwnerStopsRunningOrByHandle) {
    struct Case {
        const char* how;
        // Gets only the ticker's handle, so the handle case stops one routine while the other
        // cases act on the owner and end both.
        std::function<void(Host&, RoutineHandle&)> stop;
    };
    const Case cases[] = {
        {"object deactivated", [](Host& h, RoutineHandle&) { h.GetGameObject().SetActive(false); }},
        {"parent deactivated",
         [](Host& h, RoutineHandle&) { h.GetTransform().parent()->GetGameObject().SetActive(false); }},
        {"component disabled", [](Host& h, RoutineHandle&) { h.SetEnabled(false); }},
        {"object destroyed", [](Host& h, RoutineHandle&) { GameObject::Destroy(&h.GetGameObject()); }},
        {"component destroyed", [](Host& h, RoutineHandle&) { GameObject::Destroy(&h); }},
        {"handle stopped", [](Host&, RoutineHandle& r) { r.Stop(); }},
        {"all stopped", [](Host& h, RoutineHandle&) { Routines::StopAll(h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        g_log.clear();
        GameObject* parent = GameObject::Create("parent");
        // The owner is a child of another object, so that deactivating the parent can be tested
        // too.
        Host* owner = GameObject::Create("owner", &parent->transform())->AddComponent<Host>();
        RoutineHandle nested = Routines::Start(*owner, owner->Parent());
        RoutineHandle ticker = Routines::Start(*owner, owner->Ticker("t"));
        StepFrames(1);
        EXPECT_EQ(g_framesAlive, 3); // parent, its child, ticker
        c.stop(*owner, ticker);
        // Gives the cases that call Destroy a frame in which to take effect before the checks.
        StepFrames(1);
        EXPECT_FALSE(ticker.IsRunning());
        // Stopping one handle must not touch the owner's other routines, so in that case the
        // nested routine is still running and is ended by the Stop below.
        if (std::string(c.how) != "handle stopped") {
            EXPECT_FALSE(nested.IsRunning());
        }
        // In the other cases the routine has already ended and this changes nothing. Where it
        // still runs, Stop frees the parent's frame and its waiting child's at once, without
        // another step.
        nested.Stop();
        EXPECT_EQ(g_framesAlive, 0);
        const std::size_t logged = g_log.size();
        // Runs well past the child's wait, so a routine that was still scheduled would add to the
        // log.
        StepSeconds(1.0);
        EXPECT_EQ(g_log.size(), logged);
        // No case destroys the parent, so it can be used for the clean-up even when the owner is
        // already gone.
        GameObject::DestroyImmediate(parent);
    }
}

TEST_F(RoutinesTest, ReactivatingTheOwnerDoesNotRestartIt) {
    RoutineHandle h = Routines::Start(*host, host->Ticker("t"));
    // Deactivation ends the routine at once, with no frame between the two calls. If it were only
    // paused, the ticker would go on to t1 and t2.
    host->GetGameObject().SetActive(false);
    host->GetGameObject().SetActive(true);
    StepFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(g_log, (std::vector<std::string>{"t0"}));
}

// A routine that deactivates its own object runs on to its next wait and ends there.
TEST_F(RoutinesTest, StoppingItselfFinishesAtTheNextWait) {
    struct Local {
        static Routine Run(Host* self) {
            FrameSentinel alive;
            co_await NextFrame{};
            // The routine is executing at this moment, so its frame cannot be destroyed under it;
            // the stop takes hold at the next co_await.
            self->GetGameObject().SetActive(false);
            g_log.push_back("after deactivation");
            co_await NextFrame{};
            g_log.push_back("never");
        }
    };
    RoutineHandle h = Routines::Start(*host, Local::Run(host));
    // The first frame reaches the deactivation; the other two would bring out "never" if the
    // routine were still scheduled.
    StepFrames(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"after deactivation"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(g_framesAlive, 0);
}

TEST_F(RoutinesTest, StartOnAnInactiveOwnerIsAnError) {
    host->GetGameObject().SetActive(false);
    // The coroutine is made before Start turns it down. Its body does not run, so both the log and
    // the frame count stay as they were.
    RoutineHandle h = Routines::Start(*host, host->Ticker("t"));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_EQ(g_framesAlive, 0);
}

TEST_F(RoutinesTest, AnExceptionIsLoggedAndStopsOnlyThatRoutine) {
    struct Local {
        static Routine Throws() {
            co_await NextFrame{};
            throw std::runtime_error("boom");
        }
        static Routine Parent() {
            FrameSentinel alive;
            // The exception comes out of the awaited child and is not caught here, so it ends this
            // routine too and the line below is not reached.
            co_await Throws();
            g_log.push_back("never");
        }
    };
    RoutineHandle bad = Routines::Start(*host, Local::Parent());
    RoutineHandle good = Routines::Start(*host, host->Ticker("t"));
    // The throw happens in the first frame; the second shows that the ticker goes on after it.
    StepFrames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "A routine stopped on an exception: boom"));
    EXPECT_EQ(g_framesAlive, 1); // the ticker
}

TEST_F(RoutinesTest, HandlesOutliveTheirRoutineAndOwner) {
    RoutineHandle h = Routines::Start(*host, host->Ticker("t"));
    // A default-made handle refers to no routine, yet it must accept the same calls as one whose
    // routine has ended.
    RoutineHandle empty;
    // From here on host points to a destroyed component, so nothing below may use it.
    GameObject::DestroyImmediate(&host->GetGameObject());
    EXPECT_FALSE(h.IsRunning());
    h.Stop();
    empty.Stop();
    EXPECT_FALSE(empty.IsRunning());
    // One more frame checks that the scheduler copes with the owner being gone.
    StepFrames(1);
}
