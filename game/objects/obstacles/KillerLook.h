#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Transform;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// The look of a hazard box that the track's switches make deadly or harmless
// (the spikes of a tramline). While the box is a trigger, and so kills, its
// teeth stand at full height and its warning lights are on; while it is
// solid, and only a bump, the teeth sink to stubs and the lights are off.
// It watches the box itself, whoever switched it (a switch, a restart, a
// revive), so what the player sees is always what the box does. Lives on the
// hazard's template with the box.
class KillerLook : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<KillerLook>& type);

    // True while the look shows the box armed (deadly).
    bool IsShownArmed() const { return _shownArmed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    bool IsArmed() const;
    void Show(bool armed, bool animate);

    engine::Collider2D* _killer = nullptr;
    engine::Transform* _teeth = nullptr;
    // Shown only while armed: the red coat of the teeth, warning lights.
    std::vector<engine::GameObject*> _armedSigns;
    // Height of the sunk teeth, as a share of their full height.
    float _safeHeight = 0.4f;
    // Seconds the teeth take to spring up or sink.
    float _raiseTime = 0.08f;
    bool _shownArmed = false;
    engine::Tween _raise;
};

} // namespace game
