#pragma once

#include <array>
#include <span>

namespace engine {

// Keeps the game's mix under full scale without the crackle of clipping.
// Every sample first loses a fixed headroom (the mixer adds channels up in
// floating point, so a dozen loud clips at once only grow large, never wrap
// or flatten); a peak limiter then turns the whole mix down just before a
// peak that would pass the ceiling and lets it back up over a tenth of a
// second. It looks a few milliseconds ahead (the mix comes out that much
// later), so the gain is already down when the peak arrives; a last clamp at
// the ceiling catches what the smooth turn-down leaves over. One per mixer
// output, run on the audio thread on each block the mixer hands over.
class Limiter {
public:
    // The gain every sample gets before limiting: 6 dB under the clips' own level.
    static constexpr float HEADROOM = 0.5f;
    // The loudest sample that leaves the limiter: 1 dB under full scale.
    static constexpr float CEILING = 0.891f;
    // Samples of look-ahead: 2.9 ms at 22.05 kHz.
    static constexpr int LOOKAHEAD = 64;

    explicit Limiter(int sampleRate);

    // Limits a block of mono samples in place; the output lags the input by
    // LOOKAHEAD samples, carried over from one block to the next.
    void Process(std::span<float> samples);
    // Forgets the carried samples and the gain: a new device starts silent.
    void Reset();

    // The gain the limiter applies on top of the headroom now (1: none).
    float gain() const { return _gain; }

private:
    // The gain a sample needs to stay at the ceiling.
    static float Needed(float sample);
    // The smallest gain needed by any sample of the look-ahead window.
    float WindowNeed() const;

    float _attack;
    float _release;
    float _gain = 1;
    int _next = 0;
    std::array<float, LOOKAHEAD> _delayed{};
    std::array<float, LOOKAHEAD> _needs{};
};

} // namespace engine
