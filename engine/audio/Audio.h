#pragma once

#include "engine/core/Event.h"

namespace engine {

class AudioClip;

// The sound device and its mixer (SDL_mixer on SDL's audio device): short
// clips on a pool of channels, and one music clip looping on a channel of its
// own, mixed in floating point and brought under full scale by a limiter, so
// a pile-up of clips never clips. Sound is optional everywhere: before Open,
// on a machine without a sound device, and for a clip that failed to load,
// every call does what it would do and nothing is heard. Playing is muted
// while the player has switched sound off and while the window has lost
// focus (the music pauses and resumes where it was). Static state; main
// thread only (the mixer runs on SDL's audio thread and is locked by
// SDL_mixer itself).
class Audio {
public:
    // Opens the default sound device. Headless runs use SDL's dummy driver
    // (unless SDL_AUDIODRIVER names one), so they mix in time but need no
    // device. Without a usable device it logs one line and stays closed;
    // returns whether a device is open.
    static bool Open(bool headless);
    // Opens the device on the first tap, click or key press (its start or
    // its end) instead of now: a browser starts a page's sound only after a
    // gesture of the player, and some grant it only when the finger lifts.
    static void OpenOnFirstGesture(bool headless);
    // Opens the device at the end of the first frame instead of now, so a
    // window shows its first picture without waiting for it: opening a device
    // can take a tenth of a second (SDL lists the devices first, and waits on
    // a machine without a sound card). Clips and music asked for before then
    // play once it opens, as with OpenOnFirstGesture.
    static void OpenAfterFirstFrame(bool headless);
    // Stops everything and closes the device (also done by a reset).
    static void Close();
    // True while a sound device is open.
    static bool IsOpen();

    // Plays a clip once, at a volume from 0 to 1. Does not allocate.
    static void Play(const AudioClip& clip, float volume = 1.0f);
    // Loops a clip as the music, replacing any other; the same clip carries on.
    static void PlayMusic(const AudioClip& clip, float volume = 1.0f);
    // Stops the music.
    static void StopMusic();
    // The clip playing as music, or null.
    static const AudioClip* Music();

    // The player's sound switch (on at launch).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // True while nothing is heard: switched off, or the window has lost focus.
    static bool IsMuted();

    // Every clip the game asked to play (music included), heard or not, as the
    // call is made: what the sound of a moment was, for tests and tools.
    static Event<const AudioClip&>& Played();

private:
    friend class AudioClip;
    // A clip is known to the mixer from its creation to its end.
    static void Adopt(AudioClip& clip);
    static void Release(AudioClip& clip);
    // Makes the mixer's copy of a clip, decoded and converted for the open device.
    static void Prepare(AudioClip& clip);
};

} // namespace engine
