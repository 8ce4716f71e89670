#pragma once

#include <string_view>

namespace bench {

// One frame of the game's stepped clock.
constexpr double FRAME = 1.0 / 60.0;

// How a booted game draws its frames.
enum class Drawing {
    None,  // no renderer: logic only
    Lists, // the null backend builds each frame's draw lists
    Gles,  // the real GL backend on the offscreen driver, without multisampling
};

// Boots the game as a fresh player would find it, past the start-up scene,
// with the first level laid and waiting for the tap: the real game scene and
// assets, seeded, its data (the save open) in a folder of this process,
// adverts off. False when `drawing` asks for GL and there is none.
bool BootGame(Drawing drawing);

// Taps the control whose click list names `call` (game::PageControls) as a
// player does: waits, up to `waitFrames` frames, until it can be tapped, then
// presses on it for a frame and lifts. False when it never became tappable.
bool TapControl(std::string_view call, int waitFrames = 600);

// Starts play through the start page's tap, so the page brings in the
// interface of play (progress bar, praise label, crystal counter) as it does
// for a player. False when the level did not start.
bool TapStart();

// A finger sweeping right, lifted and put down again at the left; call once per frame.
void SweepFinger(float& x);

// Won or lost: the same level again, laid and tapped into play.
void Replay();

} // namespace bench
