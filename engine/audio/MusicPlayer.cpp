#include "engine/audio/MusicPlayer.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace engine {

void MusicPlayer::Describe(TypeBuilder<MusicPlayer>& type) {
    type.Field("clip", &MusicPlayer::clip).Field("volume", &MusicPlayer::volume);
}

void MusicPlayer::OnEnable() {
    if (clip)
        Audio::PlayMusic(*clip, volume);
}

void MusicPlayer::OnDisable() {
    // Another player may have taken over the music since.
    if (clip && Audio::Music() == clip.get())
        Audio::StopMusic();
}

} // namespace engine
