/*
 * Ties the name "MusicPlayer" to its component type in the component registry.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/MusicPlayer.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<MusicPlayer>("MusicPlayer");
}

} // namespace engine
