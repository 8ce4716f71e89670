#pragma once

#include <functional>

namespace engine {

// How strongly the device is to buzz: a light tick (a streak of crushes),
// or a strong pulse (the wheel's death).
enum class Haptic { Tick, Strong };

// Short vibrations of the device, where the platform offers them (a phone's
// browser, through the page's vibration call); elsewhere nothing happens.
// They follow the player's sound switch: with sound off, or while the window
// is away (muted), the device stays still. Static; main thread only.
class Haptics {
public:
    // Buzzes the device once, unless the sound is switched off or muted.
    static void Play(Haptic haptic);
    // How long each buzz lasts, in milliseconds.
    static int Milliseconds(Haptic haptic);
    // Where the buzzes go instead of the device, for tests (empty: the device).
    static void SetSink(std::function<void(int milliseconds)> sink);
};

} // namespace engine
