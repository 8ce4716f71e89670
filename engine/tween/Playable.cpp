/*
 * Resets a pool slot for reuse and runs stored callbacks so that they can replace themselves while
 * running.
 */
#include "engine/tween/Playable.h"

#include <utility>

namespace engine {

// The curve's keys stay, unread while useCurve is false, and the serial is left alone.
void Playable::RecyclePlayable() {
    state = SlotState::Free;
    delay = 0;
    loops = 1;
    loopType = LoopType::Restart;
    ease = Ease::OutQuad;
    overshoot = DEFAULT_OVERSHOOT;
    useCurve = false;
    hasTarget = false;
    target.reset();
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    paused = false;
    started = false;
    completed = false;
    delayElapsed = 0;
    loopIndex = 0;
    position = 0;
    busy = 0;
    killPending = false;
    completePending = false;
}

void FireCallback(std::function<void()>& callback) {
    if (!callback)
        return;
    // Moving a std::function never allocates, so this stays free per frame.
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    running();
    // Still empty means the callback did not replace itself, so it goes back for its next firing.
    if (!callback)
        callback = std::move(running);
}

} // namespace engine
