#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

class CameraShaker;

// Small camera moves that let the player feel the play: a short punch on
// every crush (at most one per `_crushInterval` seconds, so a row of objects
// gives a rhythm rather than a blur), a shake when the wheel dies and a
// lighter one on the winning trigger. It drives the scene's camera shaker,
// which sits on the camera below the follow rig, so the rig keeps framing the
// wheel while the camera moves about its own place. One in the game scene.
class CameraFeedback : public engine::Component {
public:
    CameraShaker* _shaker = nullptr;
    float _crushInterval = 0.12f;

    static void Describe(engine::TypeBuilder<CameraFeedback>& type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Puts the camera back on its place so that a new move does not start from a displaced one.
    void Recentre();
    void OnCrushed();
    void OnStopped();

    float _lastPunch = -1000;
    bool _deathShaken = false;
    engine::ScopedConnection _crushed;
    engine::ScopedConnection _started;
    engine::ScopedConnection _stopped;
    engine::ScopedConnection _finished;
};

} // namespace game
