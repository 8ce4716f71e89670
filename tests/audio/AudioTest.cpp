// Sound: clips read from the asset folder (and every way a file can be
// wrong), the mixer on SDL's dummy device, muting by the player's switch and
// by the window's focus, the music loop and its component, and a device
// opened by the first gesture.
#include "engine/audio/Audio.h"

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
// A plain 16-bit mono WAV file of `frames` samples of a square wave.
std::string Wav(int frames, int rate = 22050, int amplitude = 8000) {
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    std::string data;
    for (int i = 0; i < frames; ++i)
        data += u16(static_cast<std::uint16_t>((i / 20) % 2 ? amplitude : -amplitude));
    const std::string fmt = u16(1) + u16(1) + u32(static_cast<std::uint32_t>(rate)) +
                            u32(static_cast<std::uint32_t>(rate * 2)) + u16(2) + u16(16);
    const std::string body = "WAVEfmt " + u32(static_cast<std::uint32_t>(fmt.size())) + fmt + "data" +
                             u32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

// Gives each test its own asset folder with one good clip, and collects in _heard the name of
// every clip that Audio announces as played. The announcement is separate from real sound, so
// tests can check calls even while muted or without a device.
class AudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(_assets.String());
        // 11025 frames at 22050 Hz last half a second, the length checked further down.
        _assets.Write("sounds/Beep.wav", Wav(22050 / 2));
        _played = Connect(Audio::Played(), [this](const AudioClip& clip) { _heard.push_back(clip.name()); });
    }
    void TearDown() override {
        // The handler writes to this fixture, so it is cut off before the engine is torn down.
        _played.Disconnect();
        EngineTest::TearDown();
    }

    testing_support::TempFolder _assets;
    std::vector<std::string> _heard;
    // Declared last and therefore destroyed first, while the list its handler fills still exists.
    ScopedConnection _played;
};
} // namespace

TEST_F(AudioTest, AClipIsReadOnceAndEveryBrokenFileIsNamedOnceAndStaysSilent) {
    const std::string good = Wav(100);
    struct Case {
        const char* name;
        std::string content;
        bool exists; // false: no file at all
        const char* message;
    };
    // "Cut" keeps 30 of 244 bytes and so ends inside the format block, which starts at byte 20 and
    // is 16 long. "NoSamples" has a complete header and an empty data block, so it gets a message
    // of its own.
    const Case cases[] = {
        {"Missing", "", false, "no file sounds/Missing.wav in the asset folders"},
        {"Empty", "", true, "is not a readable WAV file"},
        {"Text", "this is not a sound", true, "is not a readable WAV file"},
        {"Cut", good.substr(0, 30), true, "is not a readable WAV file"},
        {"NoSamples", Wav(0), true, "holds no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("sounds/") + c.name;
        if (c.exists)
            _assets.Write(path + ".wav", c.content);
        Log::ClearCaptured();
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        // The second load must fail as quietly as it is repeated: still null, but no further line,
        // so the failure has to be remembered by path.
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        ASSERT_EQ(Log::ErrorCount(), 1) << "reported once";
        const std::string& message = Log::Captured().back().text;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // A missing file has no location to report; a broken one must be named by its full path on
        // disk.
        if (c.exists) {
            EXPECT_NE(message.find((_assets / (path + ".wav")).string()), std::string::npos) << message;
        }
    }
    const std::shared_ptr<const AudioClip> beep = AudioClip::Load("sounds/Beep");
    ASSERT_NE(beep, nullptr);
    // The same pointer, not merely an equal clip.
    EXPECT_EQ(AudioClip::Load("sounds/Beep"), beep) << "shared by path";
    EXPECT_NEAR(beep->length(), 0.5f, 0.001f);
    EXPECT_EQ(beep->name(), "sounds/Beep");
}

TEST_F(AudioTest, WithoutADeviceEveryCallStillWorksAndIsHeardByNobody) {
    const std::shared_ptr<const AudioClip> beep = AudioClip::Load("sounds/Beep");
    ASSERT_NE(beep, nullptr);
    // The premise of the test: if a device were open, the checks below would prove nothing.
    ASSERT_FALSE(Audio::IsOpen());
    Audio::Play(*beep);
    Audio::PlayMusic(*beep);
    // The current music is tracked even though nothing sounds.
    EXPECT_EQ(Audio::Music(), beep.get());
    Audio::StopMusic();
    // One entry from Play and one from PlayMusic; stopping adds none.
    EXPECT_EQ(_heard, (std::vector<std::string>{"sounds/Beep", "sounds/Beep"}));
}

TEST_F(AudioTest, ClipsPlayOnTheDummyDeviceAndFollowTheSwitchAndTheFocus) {
    // Loaded before the device opens: the device takes it when it opens.
    const std::shared_ptr<const AudioClip> beep = AudioClip::Load("sounds/Beep");
    ASSERT_NE(beep, nullptr);
    ASSERT_TRUE(Audio::Open(true));
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Sound: on the dummy driver, 22050 Hz"));

    Audio::Play(*beep, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(_heard.size(), 1u);

    // The player's switch: what plays pauses, nothing new starts, the call is still made.
    Audio::SetEnabled(false);
    EXPECT_TRUE(Audio::IsMuted());
    EXPECT_EQ(Mix_Paused(-1), 1);
    Audio::Play(*beep);
    EXPECT_EQ(Mix_Playing(-1), 1) << "no second clip while muted";
    EXPECT_EQ(_heard.size(), 2u);
    Audio::SetEnabled(true);
    EXPECT_EQ(Mix_Paused(-1), 0);

    // The window's focus, as the frame loop announces it.
    Application::FocusChanged().Raise(false);
    EXPECT_TRUE(Audio::IsMuted());
    EXPECT_EQ(Mix_Paused(-1), 1);
    Application::FocusChanged().Raise(true);
    EXPECT_FALSE(Audio::IsMuted());
    EXPECT_EQ(Mix_Paused(-1), 0);
    // And at once when SDL queues the window's event, before any frame pumps it.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&lost), 1) << SDL_GetError();
    EXPECT_TRUE(Audio::IsMuted());
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&gained);
    EXPECT_FALSE(Audio::IsMuted());
    // A browser tab in the background: hidden, its focus not always reported lost.
    SDL_Event hidden = lost;
    hidden.window.event = SDL_WINDOWEVENT_HIDDEN;
    SDL_PushEvent(&hidden);
    EXPECT_TRUE(Audio::IsMuted());
    SDL_Event shown = lost;
    shown.window.event = SDL_WINDOWEVENT_SHOWN;
    SDL_PushEvent(&shown);
    EXPECT_FALSE(Audio::IsMuted());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // A busy mixer takes over its oldest clip rather than dropping the new one.
    for (int i = 0; i < 40; ++i)
        Audio::Play(*beep);
    EXPECT_EQ(Mix_Playing(-1), 15);
    Audio::Close();
    EXPECT_FALSE(Audio::IsOpen());
}

// A machine without a sound device (here: a driver SDL does not have) plays
// on silently and says so once, as information: nothing is wrong with the game.
TEST_F(AudioTest, WithoutASoundDeviceTheGameSaysSoInOneLineAndPlaysSilently) {
    const char* set = SDL_getenv("SDL_AUDIODRIVER");
    // Copied because changing the variable may invalidate the pointer that getenv returned.
    const std::string before = set ? set : "";
    setenv("SDL_AUDIODRIVER", "nosuch", 1);
    const bool opened = Audio::Open(false);
    // Restored before the first check, since a failing ASSERT leaves the function and the bogus
    // driver would then stay set for later tests. A variable that was unset has to be removed, not
    // set to an empty text.
    if (set)
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(opened);
    EXPECT_FALSE(Audio::IsOpen());
    EXPECT_EQ(Log::ErrorCount(), 0);
    int lines = 0;
    // Each matching line adds 1. Only the start and end are compared, because the reason in
    // parentheses is not fixed by this test.
    for (const LogLine& line : Log::Captured())
        lines += line.text.starts_with("Sound: no sound device (") &&
                 line.text.ends_with("); the game plays silently");
    EXPECT_EQ(lines, 1);
    const std::shared_ptr<const AudioClip> beep = AudioClip::Load("sounds/Beep");
    ASSERT_NE(beep, nullptr);
    Audio::Play(*beep);
    EXPECT_EQ(_heard.size(), 1u);
}

TEST_F(AudioTest, TheMusicLoopsOnItsOwnChannelWhileItsPlayerIsActive) {
    RegisterAudioComponents();
    ASSERT_TRUE(Audio::Open(true));
    const std::shared_ptr<const AudioClip> beep = AudioClip::Load("sounds/Beep");
    ASSERT_NE(beep, nullptr);
    GameObject* object = GameObject::Create("Music");
    auto* player = object->AddComponent<MusicPlayer>();
    player->clip = beep;
    // The clip is assigned after the component was added to an active object, so switching the
    // object off and on lets the player start with the clip in place.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Audio::Music(), beep.get());
    // Channel 0 is the one the music plays on.
    EXPECT_EQ(Mix_Playing(0), 1);
    // Short clips never take the music's channel.
    for (int i = 0; i < 40; ++i)
        Audio::Play(*beep);
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Audio::Music(), beep.get());
    // Playing the same music again carries on rather than restarting.
    Audio::PlayMusic(*beep);
    // One announcement from the player's start plus 40 from the loop; repeating the running music
    // adds none.
    EXPECT_EQ(std::count(_heard.begin(), _heard.end(), "sounds/Beep"), 41);
    object->SetActive(false);
    EXPECT_EQ(Audio::Music(), nullptr);
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST_F(AudioTest, APageOpensTheDeviceOnThePlayersFirstGesture) {
    Audio::OpenOnFirstGesture(true);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // Raised directly on the application's event, so no window or event queue is involved.
    Application::SdlEvent().Raise(motion);
    EXPECT_FALSE(Audio::IsOpen()) << "a pointer moving over the page is no gesture";
    SDL_Event press{};
    press.type = SDL_FINGERDOWN;
    Application::SdlEvent().Raise(press);
    EXPECT_TRUE(Audio::IsOpen());
    // A second press finds the device open and must not open it again, which the single log line
    // proves.
    Application::SdlEvent().Raise(press);
    EXPECT_EQ(Log::Count(LogLevel::Info, "Sound: on the dummy driver, 22050 Hz"), 1) << "opened once";
}

TEST_F(AudioTest, AWindowOpensTheDeviceAtTheEndOfItsFirstFrameAndTheMusicAskedForBeforeStarts) {
    const std::shared_ptr<const AudioClip> beep = AudioClip::Load("sounds/Beep");
    ASSERT_NE(beep, nullptr);
    Audio::OpenAfterFirstFrame(true);
    Audio::PlayMusic(*beep);
    // The request is only noted so far; the device waits for the end of a frame.
    EXPECT_FALSE(Audio::IsOpen());
    StepFrames(1);
    ASSERT_TRUE(Audio::IsOpen());
    EXPECT_EQ(Mix_Playing(0), 1) << "the music asked for before the device opened";
    Audio::Close();
    // Closing the device must hold, so another frame end may not bring it back.
    StepFrames(1);
    EXPECT_FALSE(Audio::IsOpen()) << "opened once, not at every frame's end";
}

TEST_F(AudioTest, AClipFreedWhilePlayingStopsItsChannel) {
    ASSERT_TRUE(Audio::Open(true));
    {
        std::shared_ptr<const AudioClip> beep = AudioClip::Load("sounds/Beep");
        ASSERT_NE(beep, nullptr);
        Audio::Play(*beep);
        Audio::PlayMusic(*beep);
        // One short clip and the music, both playing the same samples.
        EXPECT_EQ(Mix_Playing(-1), 2);
        // Drops the store's reference; the local pointer keeps the clip alive until the end of
        // this block.
        Resources::Clear();
    }
    // The last owner is gone, and a channel left running would read freed samples.
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Audio::Music(), nullptr);
}

// The mix as the sound card gets it, recorded by SDL's disk driver: the music
// and fifteen clips, every one a square wave at full scale and all in step,
// stay under full scale and still sound loud.
TEST_F(AudioTest, AFullMixerReachesTheDeviceUnderFullScale) {
    _assets.Write("sounds/Loud.wav", Wav(22050 / 2, 22050, 32767));
    const std::shared_ptr<const AudioClip> loud = AudioClip::Load("sounds/Loud");
    ASSERT_NE(loud, nullptr);
    const testing_support::TempFolder out("mix");
    const std::filesystem::path file = out / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const bool opened = Audio::Open(true);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_TRUE(opened);
    {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
        ASSERT_EQ(format, AUDIO_F32SYS);
        ASSERT_EQ(channels, 1);
    }
    SDL_LockAudio();
    Audio::PlayMusic(*loud);
    for (int i = 0; i < 15; ++i)
        Audio::Play(*loud);
    SDL_UnlockAudio();
    const auto written = [&] {
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        return error ? 0 : size;
    };
    // The driver writes in time with the clock: the clips' first 0.3 s, and more.
    const std::uintmax_t wanted = written() + sizeof(float) * 22050 * 3 / 10;
    for (int waited = 0; waited < 5000 && written() < wanted; waited += 10)
        SDL_Delay(10);
    Audio::Close();

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples(written() / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    ASSERT_GE(samples.size() * sizeof(float), wanted);
    float peak = 0;
    int atFullScale = 0;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
        atFullScale += std::abs(sample) >= 1.0f ? 1 : 0;
    }
    EXPECT_EQ(atFullScale, 0);
    EXPECT_LE(peak, Limiter::CEILING);
    EXPECT_GT(peak, 0.8f) << "the limiter silenced the mix";
}

// The device's buzzes follow the sound: switched off or muted, it stays still.
TEST_F(AudioTest, HapticsBuzzOnlyWhileSoundIsOn) {
    std::vector<int> buzzes;
    Haptics::SetSink([&](int milliseconds) { buzzes.push_back(milliseconds); });
    ASSERT_TRUE(Audio::Open(true));
    Haptics::Play(Haptic::Tick);
    Haptics::Play(Haptic::Strong);
    EXPECT_EQ(buzzes,
              (std::vector<int>{Haptics::Milliseconds(Haptic::Tick), Haptics::Milliseconds(Haptic::Strong)}));
    EXPECT_LT(Haptics::Milliseconds(Haptic::Tick), Haptics::Milliseconds(Haptic::Strong));
    Audio::SetEnabled(false);
    Haptics::Play(Haptic::Strong);
    Audio::SetEnabled(true);
    Application::FocusChanged().Raise(false);
    Haptics::Play(Haptic::Tick);
    Application::FocusChanged().Raise(true);
    EXPECT_EQ(buzzes.size(), 2u) << "nothing while switched off or away";
}
