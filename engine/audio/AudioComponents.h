#pragma once

namespace engine {

// Registers the sound components with the component registry so scenes and
// templates can name them: "MusicPlayer".
void RegisterAudioComponents();

} // namespace engine
