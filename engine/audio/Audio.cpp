#include "engine/audio/Audio.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {
namespace {
// The mixer runs at the rate and layout of the game's sounds (22.05 kHz
// mono) and SDL converts its output once for the device. A mixer at the
// device's usual 44.1 kHz stereo would hold every clip converted to four times
// its samples, in buffers SDL sizes for the conversion's worst case: most of
// the game's memory after the textures, for no sound the files carry. Its
// samples are floats: channels add up without clipping, and the limiter on
// the mixer's output brings the sum back under full scale (16-bit samples
// would flatten every loud moment into crackle before any limiter saw it).
constexpr int FREQUENCY = 22050;
constexpr int OUTPUT_CHANNELS = 1;
// Samples per mixing pass: 23 ms at 22.05 kHz, short enough for a tap to feel
// instant, long enough for a busy frame not to starve the device.
constexpr int BUFFER_SAMPLES = 512;
// Mixer channels: the first carries the music, the others the short clips;
// when all are busy a new clip takes over the one that started first.
constexpr int MIXER_CHANNELS = 16;
constexpr int MUSIC_CHANNEL = 0;
constexpr int CLIP_GROUP = 1;

// False once the state below is gone at exit: clips still cached elsewhere
// then end without it (the device closed before).
bool g_stateAlive = false;

struct AudioState {
    AudioState() { g_stateAlive = true; }
    ~AudioState() { g_stateAlive = false; }
    AudioState(const AudioState&) = delete;
    AudioState& operator=(const AudioState&) = delete;

    bool open = false;
    bool enabled = true;
    bool focused = true;
    // Every live clip, so their mixer copies follow the device.
    std::vector<AudioClip*> clips;
    const AudioClip* music = nullptr;
    float musicVolume = 1;
    Event<const AudioClip&> played;
    ScopedConnection focus;
    ScopedConnection gesture;
    // The end-of-frame hook of OpenAfterFirstFrame, while it waits.
    ScopedConnection firstFrame;
    // Runs on the audio thread, on the mixer's output, while the device is open.
    Limiter limiter{FREQUENCY};
};

AudioState& S() {
    static AudioState state;
    return state;
}

// The mixer's last step, on the audio thread: the mixed block through the limiter.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
    const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
    static_cast<Limiter*>(limiter)->Process(std::span<float>(reinterpret_cast<float*>(stream), count));
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Pauses a channel (-1: all of them). The mixer marks a channel paused with
// the time of the pause, so a pause in SDL's very first millisecond (time 0)
// would not take.
void Pause(int channel) {
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    Mix_Pause(channel);
}

void ApplyMute() {
    const AudioState& s = S();
    if (!s.open)
        return;
    if (Audio::IsMuted())
        Pause(-1);
    else
        Mix_Resume(-1);
}

void SetFocused(bool focused) {
    S().focused = focused;
    ApplyMute();
}

// Follows the window's focus as SDL queues its events rather than when the
// frame loop pumps them: a page in a hidden browser tab runs no frames, but
// its sound would play on.
int WatchFocus(void*, SDL_Event* event) {
    if (const std::optional<bool> focused = Application::FocusOf(*event))
        SetFocused(*focused);
    return 1;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA's library writes a dozen lines of its own to stderr when a machine has
// no sound card, before SDL can report the one failure. Its messages go to a
// handler that drops them; SDL's error, in our one line, says what went wrong.
void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    static void* const alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&SilentAlsa);
}
#else
void QuietAlsa() {}
#endif

// Drops a pending open: OpenOnFirstGesture's or OpenAfterFirstFrame's.
void CancelPendingOpen() {
    AudioState& s = S();
    s.gesture.Disconnect();
    s.firstFrame.Disconnect();
}

const ResetHook RESET{[] {
    CancelPendingOpen();
    Audio::Close();
    AudioState& s = S();
    s.enabled = true;
    s.focused = true;
    s.music = nullptr;
    s.played.Clear();
}};
} // namespace

bool Audio::Open(bool headless) {
    AudioState& s = S();
    CancelPendingOpen();
    if (s.open)
        return true;
    if (headless && !SDL_getenv("SDL_AUDIODRIVER"))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::InfoF("Sound: no sound device ({}); the game plays silently", SDL_GetError());
        return false;
    }
    // No changes allowed: SDL converts for a device that wants another format.
    s.limiter.Reset();
    if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_F32SYS, OUTPUT_CHANNELS, BUFFER_SAMPLES, nullptr, 0) != 0) {
        Log::InfoF("Sound: no sound device ({}); the game plays silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_SetPostMix(&LimitMix, &s.limiter);
    Mix_AllocateChannels(MIXER_CHANNELS);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(1, MIXER_CHANNELS - 1, CLIP_GROUP);
    s.open = true;
    for (AudioClip* clip : s.clips)
        Prepare(*clip);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Log::InfoF("Sound: on the {} driver, {} Hz", SDL_GetCurrentAudioDriver(), frequency);
    s.focus = Connect(Application::FocusChanged(), [](bool focused) { SetFocused(focused); });
    SDL_AddEventWatch(&WatchFocus, nullptr);
    s.focused = headless || Application::isFocused();
    if (const AudioClip* music = s.music) {
        s.music = nullptr;
        PlayMusic(*music, s.musicVolume);
    }
    ApplyMute();
    return true;
}

void Audio::OpenOnFirstGesture(bool headless) {
    AudioState& s = S();
    if (s.open)
        return;
    s.gesture = Connect(Application::SdlEvent(), [headless](const SDL_Event& event) {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Open(headless);
            break;
        default:
            break;
        }
    });
}

void Audio::OpenAfterFirstFrame(bool headless) {
    AudioState& s = S();
    if (s.open || s.firstFrame.Connected())
        return;
    s.firstFrame = World::AddHook(FramePhase::EndOfFrame, [headless] { Open(headless); });
}

void Audio::Close() {
    AudioState& s = S();
    s.focus.Disconnect();
    if (!s.open)
        return;
    SDL_DelEventWatch(&WatchFocus, nullptr);
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (AudioClip* clip : s.clips) {
        if (clip->_chunk)
            Mix_FreeChunk(clip->_chunk);
        clip->_chunk = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
}

bool Audio::IsOpen() {
    return S().open;
}

void Audio::Play(const AudioClip& clip, float volume) {
    AudioState& s = S();
    s.played.Raise(clip);
    if (!s.open || !clip._chunk || IsMuted())
        return;
    int channel = Mix_GroupAvailable(CLIP_GROUP);
    if (channel < 0)
        channel = Mix_GroupOldest(CLIP_GROUP);
    if (channel < 0)
        return;
    // The volume is set before the clip starts, so no sample plays louder.
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, clip._chunk, 0);
}

void Audio::PlayMusic(const AudioClip& clip, float volume) {
    AudioState& s = S();
    if (s.music == &clip)
        return;
    s.played.Raise(clip);
    s.music = &clip;
    s.musicVolume = volume;
    if (!s.open || !clip._chunk)
        return;
    Mix_Volume(MUSIC_CHANNEL, MixerVolume(volume));
    Mix_PlayChannel(MUSIC_CHANNEL, clip._chunk, -1);
    if (IsMuted())
        Pause(MUSIC_CHANNEL);
}

void Audio::StopMusic() {
    AudioState& s = S();
    s.music = nullptr;
    if (s.open)
        Mix_HaltChannel(MUSIC_CHANNEL);
}

const AudioClip* Audio::Music() {
    return S().music;
}

void Audio::SetEnabled(bool enabled) {
    S().enabled = enabled;
    ApplyMute();
}

bool Audio::IsEnabled() {
    return S().enabled;
}

bool Audio::IsMuted() {
    const AudioState& s = S();
    return !s.enabled || !s.focused;
}

Event<const AudioClip&>& Audio::Played() {
    return S().played;
}

void Audio::Adopt(AudioClip& clip) {
    AudioState& s = S();
    s.clips.push_back(&clip);
    if (s.open)
        Prepare(clip);
}

// The mixer's copy of a clip: its decoded samples converted to the device's
// format, in a chunk the mixer frees as its own (as one it loaded itself).
void Audio::Prepare(AudioClip& clip) {
    clip._chunk = nullptr;
    const AudioClip::Samples& samples = clip._samples;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    SDL_AudioCVT convert;
    if (!Mix_QuerySpec(&frequency, &format, &channels) ||
        SDL_BuildAudioCVT(&convert, samples.format, samples.channels, samples.frequency, format,
                          static_cast<Uint8>(channels), frequency) < 0) {
        Log::ErrorF("Sound {}: the mixer could not take it ({}); it stays silent", clip._name,
                    SDL_GetError());
        return;
    }
    convert.len = static_cast<int>(samples.bytes.size());
    auto* buffer = static_cast<Uint8*>(
        SDL_malloc(static_cast<std::size_t>(convert.len) * static_cast<std::size_t>(convert.len_mult)));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!buffer || !chunk) {
        SDL_free(buffer);
        SDL_free(chunk);
        Log::ErrorF("Sound {}: no memory for the mixer's copy; it stays silent", clip._name);
        return;
    }
    SDL_memcpy(buffer, samples.bytes.data(), samples.bytes.size());
    convert.buf = buffer;
    if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
        SDL_free(buffer);
        SDL_free(chunk);
        Log::ErrorF("Sound {}: the mixer could not take it ({}); it stays silent", clip._name,
                    SDL_GetError());
        return;
    }
    chunk->allocated = 1;
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(convert.needed ? convert.len_cvt : convert.len);
    chunk->volume = MIX_MAX_VOLUME;
    clip._chunk = chunk;
}

void Audio::Release(AudioClip& clip) {
    if (!g_stateAlive)
        return;
    AudioState& s = S();
    std::erase(s.clips, &clip);
    if (s.music == &clip)
        StopMusic();
    // Freeing a chunk halts the channels that play it.
    if (clip._chunk && s.open)
        Mix_FreeChunk(clip._chunk);
    clip._chunk = nullptr;
}

} // namespace engine
