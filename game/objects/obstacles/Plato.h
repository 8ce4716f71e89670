#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// The killer plate of a traffic light: turned up (dangerous) on red and down
// on green. A new turn does not stop one still running. The plate kills only
// while it is up: from the moment it starts down a wheel that touches it rolls
// on, so a light that shows green never kills, however fast the wheel came.
class Plato : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Plato>& type);

    // Turns the plate to its raised rotation.
    void Up();
    // Turns the plate to its lowered rotation.
    void Down();

    void SetParts(engine::Transform* plate, const engine::Vec3& showRotation,
                  const engine::Vec3& hideRotation, float changeStateTime);

private:
    void TurnTo(const engine::Vec3& euler);
    // Switches the plate's trigger on (raised) or off (lowered).
    void SetKilling(bool killing);

    engine::Transform* _killerPlato = nullptr;
    engine::Vec3 _showRotation{0, 0, 0};
    engine::Vec3 _hideRotation{0, 0, 0};
    float _changeStateTime = 0.25f;
};

} // namespace game
