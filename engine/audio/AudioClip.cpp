/*
 * Turns a resource path into a shared clip, or into null with one logged error. AudioClip::Load
 * goes through the resource store, while the AssetLoader specialisation does the file work: find,
 * read, test-decode and measure. The clip keeps the undecoded file bytes, and its constructor and
 * destructor tell Audio when it comes and goes.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

AudioClip::AudioClip(std::string name, std::string wav, float seconds)
    : _name(std::move(name)), _wav(std::move(wav)), _seconds(seconds) {
    Audio::Adopt(*this);
}

// Runs before the members are destroyed, so Audio can still reach _chunk and _wav.
AudioClip::~AudioClip() {
    Audio::Release(*this);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    return Resources::Load<AudioClip>(path);
}

std::shared_ptr<const AudioClip> AssetLoader<AudioClip>::Load(std::string_view path) {
    const std::string relative = std::string(path) + ".wav";
    const std::string file = Resources::FindFile(relative);
    if (file.empty()) {
        Log::ErrorF("Sound {}: no file {} in the asset folders; it stays silent", path, relative);
        return nullptr;
    }
    std::optional<std::string> wav = Resources::ReadFile(relative);
    if (!wav) {
        Log::ErrorF("Sound {}: {} could not be read; it stays silent", path, file);
        return nullptr;
    }
    // SDL's reader checks the whole file (header, format, sample data) without
    // a sound device, so a broken file is named here, once, and not when it plays.
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(wav->data(), static_cast<int>(wav->size()));
    // The 1 makes SDL close rw on failure too, so neither path has to.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &samples, &bytes)) {
        Log::ErrorF("Sound {}: {} is not a readable WAV file ({}); it stays silent", path, file,
                    SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(samples);
    // One frame is a sample for each channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes, so 176400
    // bytes at 44100 Hz last 1 second.
    const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (bytes == 0 || frameBytes <= 0 || format.freq <= 0) {
        Log::ErrorF("Sound {}: {} holds no samples; it stays silent", path, file);
        return nullptr;
    }
    const float seconds =
        static_cast<float>(bytes / static_cast<Uint32>(frameBytes)) / static_cast<float>(format.freq);
    return std::make_shared<AudioClip>(std::string(path), std::move(*wav), seconds);
}

} // namespace engine
