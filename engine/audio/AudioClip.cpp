/*
 * Turns a resource path into a decoded clip and ties the clip's lifetime to Audio. The loader
 * finds the file, reads it, decodes it from memory and checks the result before it constructs a
 * clip. Each failure on that path logs one error and returns null. The constructor hands the clip
 * to Audio and the destructor takes it back.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

namespace {
// Needs a non-zero frame size and frequency, which the loader checks first. 16-bit stereo has
// 4-byte frames, so 88200 bytes at 22050 Hz are 22050 frames, or 1 second; a partial last frame is
// dropped.
float LengthOf(const AudioClip::Samples& samples) {
    const std::size_t frameBytes = SDL_AUDIO_BITSIZE(samples.format) / 8u * samples.channels;
    return static_cast<float>(samples.bytes.size() / frameBytes) / static_cast<float>(samples.frequency);
}
} // namespace

AudioClip::AudioClip(std::string name, Samples samples)
    : _name(std::move(name)), _samples(std::move(samples)), _seconds(LengthOf(_samples)) {
    Audio::Adopt(*this);
}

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
    // a sound device, so a broken file is named here, once, and not when it
    // plays; what it decodes is kept, so no device decodes the file again.
    SDL_AudioSpec format;
    Uint8* decoded = nullptr;
    Uint32 bytes = 0;
    // Reads the bytes in place, so wav must outlive the decoding. The 1 below makes SDL close rw,
    // even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(wav->data(), static_cast<int>(wav->size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &decoded, &bytes)) {
        Log::ErrorF("Sound {}: {} is not a readable WAV file ({}); it stays silent", path, file,
                    SDL_GetError());
        return nullptr;
    }
    AudioClip::Samples samples;
    samples.format = format.format;
    samples.channels = format.channels;
    samples.frequency = format.freq;
    samples.bytes.assign(decoded, decoded + bytes);
    // Freed before the check below, so its early return leaks nothing.
    SDL_FreeWAV(decoded);
    const std::size_t frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8u * format.channels;
    if (samples.bytes.size() < frameBytes || frameBytes == 0 || format.freq <= 0) {
        Log::ErrorF("Sound {}: {} holds no samples; it stays silent", path, file);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::string(path), std::move(samples));
}

} // namespace engine
