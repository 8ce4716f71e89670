#pragma once

#include "engine/assets/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound of the asset folder: a WAV file, read once through the resource
// store and shared by resource path ("sounds/Squish" is sounds/Squish.wav).
// The file is decoded once, as it is read, which also checks it: a missing or
// broken one is reported once, by name, and that sound stays silent. The
// mixer's copy of the samples, converted to the device's format, lives only
// while a sound device is open: Audio makes it from the decoded samples when
// the device opens (or when the clip loads on an open device) and frees it
// when the device closes. Main thread only.
class AudioClip {
public:
    // The decoded samples: how they are stored, and the bytes.
    struct Samples {
        std::uint16_t format = 0; // SDL's audio format
        std::uint8_t channels = 0;
        int frequency = 0;
        std::vector<std::uint8_t> bytes;
    };

    AudioClip(std::string name, Samples samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The clip of a resource path, through the resource store (loaded once,
    // failures included). Null, with one error naming the file, when the file
    // is missing or is not a WAV file SDL can read.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

    // The resource path it was loaded from.
    const std::string& name() const { return _name; }
    // Its length in seconds.
    float length() const { return _seconds; }

private:
    friend class Audio;

    std::string _name;
    // As decoded from the file; each device the mixer opens gets a copy in its format.
    Samples _samples;
    float _seconds = 0;
    Mix_Chunk* _chunk = nullptr;
};

// Clip fields of templates name a resource path; loading goes through AudioClip::Load.
template <> struct AssetLoader<AudioClip> {
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
};

} // namespace engine
