#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class AudioClip;
template <typename T> class TypeBuilder;

// Plays its clip as the music loop while its object is active: a scene that
// carries one has its own music, which starts when the scene comes up and
// stops when it goes (or the object is switched off).
class MusicPlayer : public Component {
public:
    static void Describe(TypeBuilder<MusicPlayer>& type);

    // The loop, and its volume from 0 to 1.
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
