#pragma once

#include "engine/anim/AnimatedProperty.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

// One key of a track: the value at a time in seconds from the clip's start.
struct AnimationKey {
    float time = 0;
    Vec3 value{0, 0, 0};
};

// Keys of one property of one object of the clip, interpolated linearly and
// held flat before the first and after the last key.
struct AnimationTrack {
    // Path of the animated object below the Animation's own ("" = itself).
    std::string target;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    // Name of the channel, for property Channel.
    std::string channel;
    // Keys in any order; they are sorted when the clip is prepared.
    std::vector<AnimationKey> keys;

    // Value at `time`; the zero vector for a track without keys.
    Vec3 Evaluate(float time) const;
};

// A named, keyframed animation of several properties. Plain data: templates
// describe clips and the Animation component plays them.
struct AnimationClip {
    std::string name;
    // Wraps around instead of stopping at its end (or, played backwards, its start).
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Time of the latest key of any track.
    float length() const;
    // Sorts every track's keys by time.
    void Prepare();
};

// Template forms (AnimComponents.cpp): a key is {"time": 0.5, "value": [x, y, z]}
// (a single number stands for all three), a track is {"target": "Model",
// "property": "LocalScale", "channel": "", "keys": [...]}, a clip is
// {"name": "WheelDead", "loop": false, "tracks": [...]}.
void from_json(const nlohmann::json& j, AnimationKey& key);
void from_json(const nlohmann::json& j, AnimationTrack& track);
void from_json(const nlohmann::json& j, AnimationClip& clip);

} // namespace engine
