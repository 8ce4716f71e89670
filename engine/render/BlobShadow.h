#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A soft dark ellipse on the ground under its object: the contact shadow of
// casual games, far cheaper than real shadows. It lies on the level plane at
// `groundHeight`, straight below the object, turned with the object's heading
// and sized by its scale across the ground; as the object rises above its
// resting height the ellipse grows, pales and is gone at `fadeHeight`.
//
// It has no frame callbacks: the frame builder reads the enabled shadows of
// the frames it draws, all of them in one draw call between the opaque and
// the blended objects, so runs that draw nothing never pay for them.
class BlobShadow : public Component {
public:
    BlobShadow();
    ~BlobShadow() override;

    // Diameters along the object's x and z axes, in world units at rest.
    Vec2 size{1, 1};
    // Darkness at the centre, 0 to 1, at rest.
    float opacity = 0.5f;
    // World height of the surface the shadow falls on.
    float groundHeight = 0;
    // Height of the object's origin above that surface when it rests on it.
    float restHeight = 0;
    // Height above rest at which the shadow has faded out (no fading when 0 or less).
    float fadeHeight = 2;
    // Culling layer (0 to 31), as for renderers.
    int layer = 0;

    // Where the ellipse lies this frame: centre on the ground, the two
    // half-axes along the ground, and its darkness (0: nothing to draw).
    struct Placement {
        Vec3 centre{0};
        Vec3 halfX{0};
        Vec3 halfZ{0};
        float opacity = 0;
    };
    Placement Place() const;

    // Every enabled shadow on an active object, in no particular order.
    static const std::vector<BlobShadow*>& Active();

    static void Describe(TypeBuilder<BlobShadow>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::size_t _activeIndex = SIZE_MAX;
};

} // namespace engine
