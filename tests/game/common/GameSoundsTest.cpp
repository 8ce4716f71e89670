// The game's sounds: every one named by the game ships in the asset folder
// and reads without an error, and a sound of something in the world is heard
// in the camera's view and near it, not far from it nor behind the camera;
// one heard from the wheel fades with the distance to it.
#include "game/common/GameSounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using game::GameSound;
using game::GameSounds;

namespace {
class GameSoundsTest : public testing_support::EngineTest {};
} // namespace

TEST_F(GameSoundsTest, EverySoundShipsAndReadsWithoutAnError) {
    GameSounds::Preload();
    EXPECT_EQ(Log::ErrorCount(), 0);
    for (const auto& entry : EnumTable<GameSound>::entries) {
        SCOPED_TRACE(entry.name);
        const AudioClip* clip = GameSounds::Clip(entry.value);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "sounds/" + std::string(entry.name));
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), entry.value == GameSound::Music ? 30.0f : 2.0f) << "short clips stay short";
    }
}

TEST_F(GameSoundsTest, ASoundInTheWorldIsHeardInAndNearTheViewOnly) {
    std::vector<std::string> heard;
    ScopedConnection played =
        Connect(Audio::Played(), [&](const AudioClip& clip) { heard.push_back(clip.name()); });
    // Without a camera nothing can be judged: the sound plays.
    GameSounds::PlayAt(GameSound::LightChange, Vec3(100, 0, 0));
    EXPECT_EQ(heard.size(), 1u);

    Screen::SetSize(540, 960);
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(Vec3(0, 0, -10));
    camera->AddComponent<Camera>();
    // At 10 units the view is about 6.5 units wide.
    struct Case {
        Vec3 position;
        bool heard;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},   // in the middle
        {{3, 0, 0}, true},   // near the edge
        {{5, 0, 0}, true},   // a little outside
        {{-5, 0, 0}, true},  // and on the other side
        {{9, 0, 0}, false},  // far outside
        {{0, 0, -20}, false} // behind the camera
    };
    for (const Case& c : cases) {
        heard.clear();
        GameSounds::PlayAt(GameSound::LightChange, c.position);
        EXPECT_EQ(!heard.empty(), c.heard) << c.position.x << ", " << c.position.z;
    }
}

// A sound heard from the wheel: by it at the volume asked for, softer further
// off, not at all past its reach, nor without a wheel on the road.
TEST_F(GameSoundsTest, ASoundNearTheListenerFadesWithDistanceAndIsNotHeardPastItsReach) {
    ASSERT_TRUE(Audio::Open(true));
    std::vector<std::string> heard;
    ScopedConnection played =
        Connect(Audio::Played(), [&](const AudioClip& clip) { heard.push_back(clip.name()); });
    GameSounds::PlayNear(GameSound::LightChange, Vec3(0), 10, 0.5f);
    EXPECT_TRUE(heard.empty()) << "heard with no listener";

    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform().SetPosition(Vec3(20, 0, 0));
    GameSounds::SetListener(*wheel);
    const struct {
        float x;
        int volume; // the mixer's, 0 to 128; -1: not heard
    } cases[] = {{20, 64}, {25, 32}, {15, 32}, {29.9f, 1}, {30, -1}, {-40, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        heard.clear();
        Mix_HaltChannel(-1);
        GameSounds::PlayNear(GameSound::LightChange, Vec3(c.x, 0, 0), 10, 0.5f);
        EXPECT_EQ(heard.empty(), c.volume < 0);
        int volume = -1;
        for (int channel = 1; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel))
                volume = Mix_Volume(channel, -1);
        EXPECT_EQ(volume, c.volume);
    }

    // Another object told to go leaves the wheel heard; the wheel gone, nothing is.
    GameObject* other = GameObject::Create("Other");
    GameSounds::ForgetListener(*other);
    heard.clear();
    GameSounds::PlayNear(GameSound::LightChange, Vec3(20, 0, 0), 10, 0.5f);
    EXPECT_EQ(heard.size(), 1u);
    GameObject::DestroyImmediate(wheel);
    heard.clear();
    GameSounds::PlayNear(GameSound::LightChange, Vec3(20, 0, 0), 10, 0.5f);
    EXPECT_TRUE(heard.empty());
    Audio::Close();
}
