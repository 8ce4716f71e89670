#pragma once

#include "engine/core/Math.h"
#include "game/common/GameSound.h"

#include <string>

namespace engine {
class AudioClip;
class GameObject;
} // namespace engine

namespace game {

// Plays the game's sounds by name, for every room: the clips are read once
// (Preload, at start-up, so no moment of play waits for a file) and kept for
// the run. A sound whose file is missing or broken was reported when it was
// read and stays silent. Static; main thread only.
class GameSounds {
public:
    // The resource path of a sound ("sounds/Squish").
    static std::string Path(GameSound sound);
    // Reads every sound now.
    static void Preload();
    // The clip of a sound (read on first use), or null when it cannot be read.
    static const engine::AudioClip* Clip(GameSound sound);
    // Plays a sound once.
    static void Play(GameSound sound, float volume = 1.0f);
    // Plays a sound of something in the world, loud near the middle of the
    // camera's view and fading out towards its edges; one far from it is not
    // heard (a traffic light two chunks ahead changes unheard).
    static void PlayAt(GameSound sound, const engine::Vec3& position);
    // Plays a sound of something in the world only while the listener (the
    // wheel) is within `reach` world units of it: at `volume` right by it,
    // fading to nothing at `reach`. Without a listener it is not heard.
    static void PlayNear(GameSound sound, const engine::Vec3& position, float reach, float volume);
    // The object the world's sounds are heard from; forgotten when it is
    // destroyed, or told to go while it is still the listener.
    static void SetListener(engine::GameObject& listener);
    static void ForgetListener(const engine::GameObject& listener);
};

} // namespace game
