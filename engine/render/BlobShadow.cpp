#include "engine/render/BlobShadow.h"

#include "engine/core/ReserveCapacity.h"
#include "engine/core/Reset.h"
#include "engine/core/SlotList.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {
namespace {
// How much wider the ellipse is at the top of its fade than at rest.
constexpr float GROWTH = 0.5f;
// Just above the road's painted lines, so the shadow darkens them too.
constexpr float LIFT = 0.03f;

std::vector<BlobShadow*>& List() {
    static std::vector<BlobShadow*> list;
    return list;
}

// Shadows alive: the enabled list keeps room for all of them.
std::size_t g_alive = 0;

// Components disable themselves as the world is cleared; anything left is stale.
const ResetHook RESET{[] { List().clear(); }};

Vec3 Flat(const Vec3& v) {
    return Vec3(v.x, 0, v.z);
}
} // namespace

// The list grows when a shadow is made (loading, a pool filling up), so
// enabling one in the middle of play never allocates.
BlobShadow::BlobShadow() {
    ReserveCapacity(List(), ++g_alive);
}

BlobShadow::~BlobShadow() {
    --g_alive;
}

void BlobShadow::Describe(TypeBuilder<BlobShadow>& b) {
    b.Field("size", &BlobShadow::size)
        .Field("opacity", &BlobShadow::opacity)
        .Field("groundHeight", &BlobShadow::groundHeight)
        .Field("restHeight", &BlobShadow::restHeight)
        .Field("fadeHeight", &BlobShadow::fadeHeight)
        .Field("layer", &BlobShadow::layer);
}

const std::vector<BlobShadow*>& BlobShadow::Active() {
    return List();
}

void BlobShadow::OnEnable() {
    JoinSlotList(List(), this, &BlobShadow::_activeIndex);
}

void BlobShadow::OnDisable() {
    LeaveSlotList(List(), this, &BlobShadow::_activeIndex);
}

BlobShadow::Placement BlobShadow::Place() const {
    const glm::mat4 m = GetTransform().localToWorldMatrix();
    const Vec3 origin(m[3]);
    const float height = std::max(origin.y - groundHeight - restHeight, 0.0f);
    const float t = fadeHeight > 0 ? std::min(height / fadeHeight, 1.0f) : 0.0f;
    Placement p;
    p.opacity = std::clamp(opacity, 0.0f, 1.0f) * (1 - t);
    if (p.opacity <= 0)
        return p;
    // The heading comes from the object's z axis on the ground, which a roll
    // about that axis leaves alone; an object standing on its nose falls back
    // to its x axis.
    Vec3 across = Flat(Vec3(m[2]));
    Vec3 along = Flat(Vec3(m[0]));
    if (glm::length(across) > 1e-4f) {
        across = glm::normalize(across);
        along = Vec3(across.z, 0, -across.x);
    } else if (glm::length(along) > 1e-4f) {
        along = glm::normalize(along);
        across = Vec3(-along.z, 0, along.x);
    } else {
        along = Vec3(1, 0, 0);
        across = Vec3(0, 0, 1);
    }
    const float grow = 0.5f * (1 + GROWTH * t);
    p.centre = Vec3(origin.x, groundHeight + LIFT, origin.z);
    p.halfX = along * (size.x * glm::length(Vec3(m[0])) * grow);
    p.halfZ = across * (size.y * glm::length(Vec3(m[2])) * grow);
    return p;
}

} // namespace engine
