#include "engine/audio/Haptics.h"

#include "engine/audio/Audio.h"
#include "engine/core/Reset.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
// A tick is felt, not heard; a death is a clear knock.
constexpr int TICK_MS = 15;
constexpr int STRONG_MS = 120;

std::function<void(int)>& Sink() {
    static std::function<void(int)> sink;
    return sink;
}

const ResetHook RESET{[] { Sink() = nullptr; }};

#ifdef __EMSCRIPTEN__
// A browser that cannot vibrate (or a desktop one) has no navigator.vibrate.
// (Plain != and ==: the formatter would split === and !== in two.)
EM_JS(void, VibrateDevice, (int milliseconds), {
    if (typeof navigator != 'undefined' && typeof navigator.vibrate == 'function')
        navigator.vibrate(milliseconds);
});
#else
void VibrateDevice(int) {}
#endif
} // namespace

void Haptics::Play(Haptic haptic) {
    if (Audio::IsMuted())
        return;
    const int milliseconds = Milliseconds(haptic);
    if (Sink())
        Sink()(milliseconds);
    else
        VibrateDevice(milliseconds);
}

int Haptics::Milliseconds(Haptic haptic) {
    return haptic == Haptic::Strong ? STRONG_MS : TICK_MS;
}

void Haptics::SetSink(std::function<void(int milliseconds)> sink) {
    Sink() = std::move(sink);
}

} // namespace engine
