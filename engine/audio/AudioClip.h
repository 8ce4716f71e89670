#pragma once

#include "engine/assets/Resources.h"

#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

// A sound of the asset folder: a WAV file, read once through the resource
// store and shared by resource path ("sounds/Squish" is sounds/Squish.wav).
// The file is checked as it is read, so a missing or broken one is reported
// once, by name, and that sound stays silent. The mixer's copy of the samples
// lives only while a sound device is open: Audio makes it when the device
// opens (or when the clip loads on an open device) and frees it when the
// device closes. Main thread only.
class AudioClip {
public:
    AudioClip(std::string name, std::string wav, float seconds);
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
    // The file as read: the mixer decodes it again for each device it opens.
    std::string _wav;
    float _seconds = 0;
    Mix_Chunk* _chunk = nullptr;
};

// Clip fields of templates name a resource path; loading goes through AudioClip::Load.
template <> struct AssetLoader<AudioClip> {
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
};

} // namespace engine
