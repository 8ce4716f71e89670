#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;

// A bright diagonal band that sweeps across the image on the same object,
// from its left edge to its right in `duration` seconds, then waits
// `loopDelay` seconds and sweeps again (the "ready" gleam of a button).
// Plays from when it is enabled if `playOnEnable`.
class ShineEffect : public Component {
public:
    float duration = 0.8f;
    float loopDelay = 1.6f;
    bool loop = true;
    bool playOnEnable = true;
    // Width of the band as a share of the image, its brightness and edge softness.
    float width = 0.25f;
    float strength = 0.55f;
    float softness = 0.7f;

    // Starts sweeping; with `reset`, from the start of a sweep.
    void Play(bool reset = true);
    // Stops; with `reset` the band disappears, else it stays where it is.
    void Stop(bool reset = true);
    bool isPlaying() const { return _playing; }
    // Where the band is: 0 at the left edge, 1 at the right edge.
    float location() const;

    static void Describe(TypeBuilder<ShineEffect>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Apply();

    bool _playing = false;
    bool _visible = false;
    float _time = 0;
};

} // namespace engine
