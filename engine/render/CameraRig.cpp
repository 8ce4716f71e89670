/*
 * Eases an object towards a follow point and turns it to a look-at point. Enabled rigs sit in a
 * list, and UpdateAll runs Step on each of them once per frame. Step moves before it turns, so the
 * look direction starts from the new position; SnapToTarget is the same Step with a huge time.
 */
#include "engine/render/CameraRig.h"

#include "engine/core/Reset.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<CameraRig*>& List() {
    static std::vector<CameraRig*> list;
    return list;
}

const ResetHook RESET{[] { List().clear(); }};

// Share of the remaining gap closed in a frame; frame-rate independent.
float DampFactor(float damping, float deltaTime) {
    if (damping <= 1e-5f)
        return 1.0f;
    // With a damping of 0.25, a frame of 0.25 s closes 1 - e^-1 = 63% of the gap; two frames of
    // half that length add up to the same. Negative time counts as zero.
    return 1.0f - std::exp(-std::max(deltaTime, 0.0f) / damping);
}
} // namespace

void CameraRig::Describe(TypeBuilder<CameraRig>& b) {
    b.Field("follow", &CameraRig::_follow)
        .Field("lookAt", &CameraRig::_lookAt)
        .Field("followOffset", &CameraRig::followOffset)
        .Field("lookAtOffset", &CameraRig::lookAtOffset)
        .Field("positionDamping", &CameraRig::positionDamping)
        .Field("rotationDamping", &CameraRig::rotationDamping);
}

void CameraRig::OnEnable() {
    List().push_back(this);
    Renderer::EnsureFrameHook();
}

void CameraRig::OnDisable() {
    std::erase(List(), this);
}

void CameraRig::SetTarget(GameObject* target) {
    SetFollow(target);
    SetLookAt(target);
}

void CameraRig::Step(float deltaTime) {
    Transform& t = GetTransform();
    if (GameObject* f = _follow.Get()) {
        const Vec3 goal = f->transform().position() + followOffset;
        t.SetPosition(t.position() + (goal - t.position()) * DampFactor(positionDamping, deltaTime));
    }
    if (GameObject* l = _lookAt.Get()) {
        const Vec3 dir = l->transform().position() + lookAtOffset - t.position();
        if (glm::length(dir) > 1e-5f) {
            Vec3 up(0, 1, 0);
            // Looking straight up or down, the direction is parallel to up and gives no sideways
            // axis, so z stands in.
            if (glm::length(glm::cross(glm::normalize(dir), up)) < 1e-4f)
                up = Vec3(0, 0, 1);
            const Quat goal = glm::quatLookAtLH(glm::normalize(dir), up);
            t.SetRotation(glm::slerp(t.rotation(), goal, DampFactor(rotationDamping, deltaTime)));
        }
    }
}

void CameraRig::SnapToTarget() {
    // exp(-1e9 / damping) vanishes, so the share closed becomes 1.
    Step(1e9f);
}

void CameraRig::UpdateAll(float deltaTime) {
    // A step only moves transforms, so the list cannot change under the loop.
    const auto& rigs = List();
    for (std::size_t i = 0; i < rigs.size(); ++i)
        rigs[i]->Step(deltaTime);
}

} // namespace engine
