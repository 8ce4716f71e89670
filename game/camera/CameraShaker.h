#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// Five camera shake presets played on the shaker's own transform. Each
// request stops the shake in progress where it is and starts its own. The
// game flow never raises the one event the shaker listens to, so in play the
// camera stays steady; the presets are there for whoever asks.
class CameraShaker : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CameraShaker>& type);

    void PlayerDead();
    // A boost shakes; the end of a boost leaves the running shake alone.
    void GlobalBoostEnable(bool inBoost);
    void Step();
    void GameFinished();
    void PlayerDeadShake();

    // The shake now running (possibly finished).
    const engine::Tween& ActiveTween() const { return _activeTween; }

    // Positional shake settings of one preset.
    struct ShakePreset {
        float duration = 0;
        engine::Vec3 strength{0, 0, 0};
        int vibrato = 10;
        float randomness = 90;
        bool snapping = false;
        bool fadeOut = true;
    };
    // Positional punch settings.
    struct PunchPreset {
        float duration = 0;
        engine::Vec3 strength{0, 0, 0};
        int vibrato = 10;
        float elasticity = 1;
    };
    void SetDeadPreset(const ShakePreset& p);
    void SetBoostPreset(const ShakePreset& p);
    void SetStepPreset(const PunchPreset& p);
    void SetFinishPreset(const ShakePreset& p);
    void SetPlayedDeadPreset(const ShakePreset& p);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayShake(const ShakePreset& preset);

    float _durationDead = 0;
    engine::Vec3 _strenghtDead{0, 0, 0};
    int _vibroDead = 10;
    float _randomnesDead = 90;
    bool _snappingDead = false;
    bool _fadeOutDead = true;

    float _durationBoost = 0;
    engine::Vec3 _strenghtBoost{0, 0, 0};
    int _vibroBoost = 10;
    float _randomnesBoost = 90;
    bool _snappingBoost = false;
    bool _fadeOutBoost = true;

    float _durationStep = 0;
    engine::Vec3 _strenghtStep{0, 0, 0};
    int _vibroStep = 10;
    float _elasticityStep = 1;

    float _durationFinish = 0;
    engine::Vec3 _strenghtFinish{0, 0, 0};
    int _vibroFinish = 10;
    float _randomnesFinish = 90;
    bool _snappingFinish = false;
    bool _fadeOutFinish = true;

    float _durationPlayedDead = 0;
    engine::Vec3 _strenghtPlayeDead{0, 0, 0};
    int _vibroPlayeDead = 10;
    float _randomnesPlayeDead = 90;
    bool _snappingPlayeDead = false;
    bool _fadeOutPlayeDead = true;

    engine::Tween _activeTween;
    engine::ScopedConnection _playerDead;
};

} // namespace game
