/*
 * Plays one clip at a time by moving a time position and writing each track's value there to a
 * transform or a channel. Play picks the clip and shows its first pose; Update then advances the
 * time, wraps or clamps it, and samples again. Between frames only the clip's name is kept, not a
 * pointer, so adding or replacing clips during playback leaves nothing dangling.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

void Animation::AddClip(AnimationClip clip) {
    clip.Prepare();
    if (AnimationClip* existing = Find(clip.name))
        *existing = std::move(clip);
    else
        _clips.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    return Find(name);
}

AnimationClip* Animation::Find(std::string_view name) {
    for (AnimationClip& c : _clips)
        if (c.name == name)
            return &c;
    return nullptr;
}

const AnimationClip* Animation::Find(std::string_view name) const {
    return const_cast<Animation*>(this)->Find(name);
}

// Adds a slot at speed 1 on first use. The reference holds only until the next new slot, which may
// move the list.
float& Animation::SpeedSlot(std::string_view clip) {
    for (auto& [name, s] : _speeds)
        if (name == clip)
            return s;
    return _speeds.emplace_back(std::string(clip), 1.0f).second;
}

float Animation::speed(std::string_view clip) const {
    for (const auto& [name, s] : _speeds)
        if (name == clip)
            return s;
    return 1.0f;
}

void Animation::SetSpeed(std::string_view clip, float speed) {
    SpeedSlot(clip) = speed;
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* clip = Find(name);
    if (!clip) {
        Log::ErrorF("Animation '{}': no clip named '{}'", GetGameObject().name(), name);
        return false;
    }
    // Told once per play rather than on every sampled frame.
    for (const AnimationTrack& track : clip->tracks)
        if (track.property != AnimatedProperty::Channel && !track.target.empty() &&
            !GetTransform().Find(track.target))
            Log::ErrorF("Animation '{}': clip '{}' animates missing object '{}'", GetGameObject().name(),
                        clip->name, track.target);
    _current = clip->name;
    _time = speed(name) < 0 ? clip->length() : 0.0f;
    _playing = true;
    Sample(*clip, _time);
    return true;
}

void Animation::Stop() {
    _playing = false;
}

bool Animation::IsPlaying(std::string_view name) const {
    return _playing && _current == name;
}

void Animation::Awake() {
    for (AnimationClip& c : _clips)
        c.Prepare();
    if (_playAutomatically && !_clips.empty())
        Play(_clips.front().name);
}

void Animation::Update() {
    if (!_playing)
        return;
    const AnimationClip* clip = Find(_current);
    if (!clip) {
        _playing = false;
        return;
    }
    const float length = clip->length();
    const float s = speed(_current);
    _time += Time::deltaTime() * s;
    // fmod keeps the sign, so with a length of 2 a time of 2.1 wraps to 0.1, and -0.25 is raised
    // to 1.75. A looping clip of zero length skips this, as fmod by zero gives NaN, and stops
    // below.
    if (clip->loop && length > 0) {
        _time = std::fmod(_time, length);
        if (_time < 0)
            _time += length;
    } else if (_time >= length && s >= 0) {
        // The sign of the speed matters: a reversed clip starts at its length, and without the
        // check a frame with zero delta time would end it at once.
        _time = length;
        _playing = false;
    } else if (_time <= 0 && s < 0) {
        _time = 0;
        _playing = false;
    }
    // Also runs on the frame that stops the clip, so the pose left behind is exactly the clamped
    // end.
    Sample(*clip, _time);
}

void Animation::Sample(const AnimationClip& clip, float time) {
    Transform& root = GetTransform();
    for (const AnimationTrack& track : clip.tracks) {
        const Vec3 value = track.Evaluate(time);
        if (track.property == AnimatedProperty::Channel) {
            _channels.Set(track.channel, value.x);
            continue;
        }
        Transform* target = track.target.empty() ? &root : root.Find(track.target);
        // A missing object is skipped silently here because Play has already logged it.
        if (target)
            ApplyToTransform(*target, track.property, value);
    }
}

} // namespace engine
