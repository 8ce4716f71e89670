#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <typename T> class TypeBuilder;

// Plays named keyframed clips on its object and the objects below it, one
// clip at a time, with a signed speed per clip: at a negative speed a clip
// starts at its end and runs back to its first frame. Advanced by game time
// in Update; a clip that is not looping stops on its last (or first) frame
// and leaves the pose there. Deactivating the object pauses playback.
//
// Template fields: "clips" (list of clips), "playAutomatically" (play the
// first clip when the object first becomes active).
class Animation : public Component {
public:
    Animation() = default;

    // Adds a clip, replacing one of the same name.
    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;
    const std::vector<AnimationClip>& clips() const { return _clips; }

    // Starts the clip from its start (from its end at a negative speed) and
    // shows its first pose at once. Logs and returns false for an unknown name.
    bool Play(std::string_view name);
    // Stops where it is; the pose stays.
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPlaying(std::string_view name) const;
    // Name of the clip playing or last played ("" if none).
    const std::string& currentClip() const { return _current; }
    // Playback time in seconds of the current clip.
    float time() const { return _time; }

    // Playback speed of a clip (1 = as keyed, -1 = backwards); kept per clip.
    float speed(std::string_view clip) const;
    void SetSpeed(std::string_view clip, float speed);

    // Lists the template fields (see the class comment).
    static void Describe(TypeBuilder<Animation>& type);

    // Latest value of a float channel written by a clip, for other modules.
    std::optional<float> channel(std::string_view name) const { return _channels.Get(name); }

protected:
    void Awake() override;
    void Update() override;

private:
    AnimationClip* Find(std::string_view name);
    const AnimationClip* Find(std::string_view name) const;
    float& SpeedSlot(std::string_view clip);
    void Sample(const AnimationClip& clip, float time);

    std::vector<AnimationClip> _clips;
    bool _playAutomatically = false;
    std::vector<std::pair<std::string, float>> _speeds;
    std::string _current;
    float _time = 0;
    bool _playing = false;
    ChannelSet _channels;
};

} // namespace engine
