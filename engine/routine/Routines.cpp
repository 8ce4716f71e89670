#include "engine/routine/Routines.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/routine/FramePool.h"
#include "engine/routine/RoutineState.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
using detail::RoutineState;
using detail::WaitKind;

// Float game time is summed frame by frame; a little slack keeps a wait of
// exactly N frames' worth from slipping to the frame after.
constexpr double TIME_SLACK = 1e-5;
constexpr std::size_t RESERVED_ROUTINES = 256;

struct SchedulerState {
    // In start order; finished entries are removed after each phase.
    std::vector<std::shared_ptr<RoutineState>> routines;
    int walkDepth = 0;
    bool hooked = false;
    ScopedConnection routinesHook;
    ScopedConnection endOfFrameHook;
    ScopedConnection deactivated;
    ScopedConnection freed;
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

// Destroys the frames (their locals' destructors run here) and marks it done.
void Finish(RoutineState& st) {
    if (st.finished)
        return;
    st.finished = true;
    st.wait = WaitKind::None;
    st.condition = nullptr;
    st.current = {};
    if (Routine::Handle top = std::exchange(st.top, {}))
        top.destroy();
}

// Stops now, or once the frame suspends when it is the one running.
void StopRoutine(RoutineState& st) {
    if (st.finished)
        return;
    if (st.running)
        st.stopRequested = true;
    else
        Finish(st);
}

void Resume(RoutineState& st) {
    st.wait = WaitKind::None;
    st.condition = nullptr;
    st.running = true;
    st.current.resume();
    st.running = false;
    if (st.top.done() || st.stopRequested) {
        Finish(st);
    } else if (st.wait == WaitKind::None) {
        // Only the engine's waits record how to resume; anything else would hang forever.
        Log::Error("A routine awaited something that is not a routine wait; it was stopped");
        Finish(st);
    }
}

bool Ready(const RoutineState& st, bool endOfFrame) {
    if (endOfFrame)
        return st.wait == WaitKind::EndOfFrame;
    const bool laterFrame = Time::frameCount() > st.waitFrame;
    switch (st.wait) {
    case WaitKind::NextFrame:
        return laterFrame;
    case WaitKind::GameSeconds:
        return laterFrame && Time::time() + TIME_SLACK >= st.deadline;
    case WaitKind::RealSeconds:
        return laterFrame && Time::realtimeSinceStartup() + TIME_SLACK >= st.deadline;
    case WaitKind::Condition:
        return (*st.condition)();
    default:
        return false;
    }
}

// Only when nothing is walking the list by index.
void Compact() {
    if (S().walkDepth == 0)
        std::erase_if(S().routines, [](const auto& st) { return st->finished; });
}

// Resumes the routines that were waiting when the phase began; those started
// or re-suspended during it wait for the next turn.
void RunPhase(bool endOfFrame) {
    auto& routines = S().routines;
    const std::size_t count = routines.size();
    ++S().walkDepth;
    for (std::size_t i = 0; i < count && i < routines.size(); ++i) {
        std::shared_ptr<RoutineState> st = routines[i];
        if (st->finished || st->running)
            continue;
        if (st->ownerLife.expired() || !st->owner->isActiveAndEnabled()) {
            Finish(*st);
            continue;
        }
        if (Ready(*st, endOfFrame))
            Resume(*st);
    }
    --S().walkDepth;
    Compact();
}

void StopOwnedBy(const Component& owner) {
    // By index: destructors of the stopped frames' locals may start routines.
    auto& routines = S().routines;
    ++S().walkDepth;
    for (std::size_t i = 0; i < routines.size(); ++i)
        if (routines[i]->owner == &owner) {
            std::shared_ptr<RoutineState> st = routines[i];
            StopRoutine(*st);
        }
    --S().walkDepth;
    Compact();
}

void Hook() {
    SchedulerState& s = S();
    if (s.hooked)
        return;
    s.hooked = true;
    // Room for more routines at once than the game runs keeps starting one
    // from growing the list during play.
    s.routines.reserve(RESERVED_ROUTINES);
    s.routinesHook = World::AddHook(FramePhase::Routines, [] { RunPhase(false); });
    s.endOfFrameHook = World::AddHook(FramePhase::EndOfFrame, [] { RunPhase(true); });
    s.deactivated = Connect(World::ComponentDeactivated(), [](Component& c) { StopOwnedBy(c); });
    s.freed = Connect(World::ComponentFreed(), [](Component& c) { StopOwnedBy(c); });
}

const ResetHook RESET{[] {
    SchedulerState& s = S();
    // Finishing may run destructors that start nothing new, but stay safe if they do.
    while (!s.routines.empty()) {
        auto routines = std::move(s.routines);
        s.routines.clear();
        for (const auto& st : routines)
            Finish(*st);
    }
    s.routinesHook.Disconnect();
    s.endOfFrameHook.Disconnect();
    s.deactivated.Disconnect();
    s.freed.Disconnect();
    s.hooked = false;
}};

RoutineState& StateOf(Routine::Handle frame) {
    return *frame.promise().state;
}

void BeginWait(Routine::Handle frame, WaitKind kind) {
    RoutineState& st = StateOf(frame);
    st.current = frame;
    st.wait = kind;
    st.waitFrame = Time::frameCount();
}
} // namespace

namespace detail {
void AwaitGameSeconds(Routine::Handle frame, float seconds) {
    BeginWait(frame, WaitKind::GameSeconds);
    StateOf(frame).deadline = static_cast<double>(Time::time()) + seconds;
}

void AwaitRealSeconds(Routine::Handle frame, float seconds) {
    BeginWait(frame, WaitKind::RealSeconds);
    StateOf(frame).deadline = Time::realtimeSinceStartup() + seconds;
}

void AwaitNextFrame(Routine::Handle frame) {
    BeginWait(frame, WaitKind::NextFrame);
}
void AwaitEndOfFrame(Routine::Handle frame) {
    BeginWait(frame, WaitKind::EndOfFrame);
}

void AwaitCondition(Routine::Handle frame, const std::function<bool()>* condition) {
    BeginWait(frame, WaitKind::Condition);
    StateOf(frame).condition = condition;
}
} // namespace detail

void RoutineHandle::Stop() {
    if (auto st = _state.lock())
        StopRoutine(*st);
}

bool RoutineHandle::IsRunning() const {
    auto st = _state.lock();
    return st && !st->finished && !st->stopRequested;
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
    if (!routine)
        return {};
    if (!owner.isActiveAndEnabled()) {
        Log::ErrorF("A routine could not be started because its component on \"{}\" is disabled or inactive",
                    owner.GetGameObject().name());
        return {};
    }
    Hook();
    auto st = std::allocate_shared<RoutineState>(detail::FramePoolAllocator<RoutineState>{});
    st->owner = &owner;
    st->ownerLife = owner.Life();
    st->top = routine.Release();
    st->top.promise().state = st.get();
    st->current = st->top;
    S().routines.push_back(st);
    Resume(*st);
    RoutineHandle handle(st);
    if (st->finished)
        Compact();
    return handle;
}

void Routines::StopAll(Component& owner) {
    StopOwnedBy(owner);
}

std::size_t Routines::RunningCount() {
    std::size_t n = 0;
    for (const auto& st : S().routines)
        if (!st->finished)
            ++n;
    return n;
}

} // namespace engine
