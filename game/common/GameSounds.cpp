/*
 * Loads each sound's clip at most once between resets and plays it at full volume, faded by its
 * place in the camera's view, or faded by distance from the listener object. Play, PlayAt and
 * PlayNear all end in Clip, which loads on first use unless Preload has already done so. PlayNear
 * stays silent until SetListener has named an object.
 */
#include "game/common/GameSounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Reset.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <memory>

namespace game {
namespace {
// How far outside the camera's view, in view widths, a sound still reaches.
constexpr float VIEW_MARGIN = 0.5f;

// The read flag is separate from the clip so that a load that gave null is not tried again on
// every play.
struct Slot {
    std::shared_ptr<const engine::AudioClip> clip;
    bool read = false;
};

// The clips, by sound, for the whole run.
std::array<Slot, GAME_SOUND_COUNT>& Slots() {
    static std::array<Slot, GAME_SOUND_COUNT> slots{};
    return slots;
}

engine::Ref<engine::GameObject>& Listener() {
    static engine::Ref<engine::GameObject> listener;
    return listener;
}

// A reset drops the clips and the listener, so later plays load afresh.
const engine::ResetHook RESET{[] {
    Slots() = {};
    Listener() = {};
}};
} // namespace

std::string GameSounds::Path(GameSound sound) {
    return "sounds/" + std::string(engine::EnumNameView(sound));
}

void GameSounds::Preload() {
    for (const auto& entry : engine::EnumTable<GameSound>::entries)
        Clip(entry.value);
}

const engine::AudioClip* GameSounds::Clip(GameSound sound) {
    const auto index = static_cast<std::size_t>(sound);
    std::array<Slot, GAME_SOUND_COUNT>& slots = Slots();
    if (index >= slots.size())
        return nullptr;
    Slot& slot = slots[index];
    if (!slot.read) {
        slot.clip = engine::AudioClip::Load(Path(sound));
        slot.read = true;
    }
    return slot.clip.get();
}

void GameSounds::Play(GameSound sound, float volume) {
    if (const engine::AudioClip* clip = Clip(sound))
        engine::Audio::Play(*clip, volume);
}

void GameSounds::PlayAt(GameSound sound, const engine::Vec3& position) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        Play(sound);
        return;
    }
    const engine::Vec3 view = camera->WorldToViewportPoint(position);
    // A point behind the camera, or level with it, makes no sound.
    if (view.z <= 0)
        return;
    // Distance outside the view, across: 0 inside it.
    const float outside = std::max({0.0f, -view.x, view.x - 1.0f});
    // Full volume inside the view, fading to nothing half a view width beyond either side: view.x
    // = 1.25 is 0.25 outside and plays at 0.5. Height in the view does not matter.
    const float volume = 1.0f - outside / VIEW_MARGIN;
    if (volume > 0)
        Play(sound, volume);
}

void GameSounds::SetListener(engine::GameObject& listener) {
    Listener() = engine::Ref<engine::GameObject>(&listener);
}

void GameSounds::ForgetListener(const engine::GameObject& listener) {
    // A wheel parked after the next one came on the road leaves that one heard.
    if (Listener().Get() == &listener)
        Listener() = {};
}

void GameSounds::PlayNear(GameSound sound, const engine::Vec3& position, float reach, float volume) {
    const engine::GameObject* listener = Listener().Get();
    // A reach of zero or less returns here, which also keeps the division below away from zero.
    if (!listener || reach <= 0)
        return;
    const float distance = glm::length(position - listener->transform().position());
    // The fade is linear: at distance 3 with reach 4, a volume of 1 becomes 0.25.
    if (distance < reach)
        Play(sound, volume * (1.0f - distance / reach));
}

} // namespace game
