/*
 * Stores position, rotation and scale relative to the parent and derives world values from them
 * through the parent chain. A change to a local value takes a new number from a shared counter and
 * marks the subtree stale; the next world query finds the largest number up the chain and rebuilds
 * the cached matrix or rotation only if it was built at another number. World setters convert into
 * the parent's space and go through the local setters. Re-parenting updates both sides of the link
 * and ends by re-evaluating the owner's activity, which can run component callbacks.
 */
#include "engine/scene/Transform.h"

#include "engine/core/ReserveCapacity.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
// Shared by all transforms, so the largest number in a parent chain rises whichever member
// changed. With separate counters, a child at 9 whose parent went from 5 to 6 would still read 9
// and keep its old matrix.
std::uint64_t g_transformSerial = 0;

// Scaling the rotation's columns and writing the translation into the last one equals translate *
// rotate * scale without two full matrix products.
glm::mat4 Trs(const Vec3& p, const Quat& r, const Vec3& s) {
    glm::mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(p, 1);
    return m;
}
// Counts parent changes of all transforms.
std::uint64_t g_hierarchyVersion = 1;
} // namespace

void Transform::Touch() {
    _version = ++g_transformSerial;
    MarkWorldStale();
}

void Transform::MarkWorldStale() {
    if (_worldStale)
        return;
    _worldStale = true;
    for (Transform* child : _children)
        child->MarkWorldStale();
}

std::uint64_t Transform::hierarchyVersion() {
    return g_hierarchyVersion;
}

// Colliders, renderers and the world matrix ask for the world version every
// frame; most of what they mirror has not moved since.
std::uint64_t Transform::RecomputeWorldVersion() const {
    // Asking the parent first also clears its stale mark before this one's. With an own version of
    // 4 under a parent at 9, the result is 9.
    _worldVersion = _parent ? std::max(_version, _parent->worldVersion()) : _version;
    _worldStale = false;
    return _worldVersion;
}

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(const Quat& q) {
    // Keeps the stored quaternion at unit length, so the matrix built from it adds no scale of its
    // own.
    _localRotation = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    Touch();
}
Vec3 Transform::localEulerAngles() const {
    return math::ToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(math::Euler(degrees));
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Kept until this transform or an ancestor changes: positions, hit tests
    // and layouts ask for it many times a frame, down the whole chain each time.
    const std::uint64_t version = worldVersion();
    // Version 0 means nothing in the chain was ever touched; it is also the initial value of
    // _worldAt, so it can't count as a hit.
    if (version != 0 && version == _worldAt)
        return _world;
    const glm::mat4 local = Trs(_localPosition, _localRotation, _localScale);
    _world = _parent ? _parent->localToWorldMatrix() * local : local;
    _worldAt = version;
    return _world;
}
glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1));
}
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1));
}

// The local position is already in the parent's space, so only the parent's matrix is needed.
Vec3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}
void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}
Quat Transform::rotation() const {
    if (!_parent)
        return _localRotation;
    // Kept as the world matrix is: emitters and colliders ask for it down the whole chain.
    const std::uint64_t version = worldVersion();
    if (version == 0 || version != _rotationAt) {
        _worldRotation = _parent->rotation() * _localRotation;
        _rotationAt = version;
    }
    return _worldRotation;
}
void Transform::SetRotation(const Quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}
Vec3 Transform::eulerAngles() const {
    return math::ToEuler(rotation());
}
void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(math::Euler(degrees));
}

// Multiplies axis by axis up the chain, uncached: a local x scale of 3 under a parent's 2 gives 6.
Vec3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    // A target at this position gives no direction to normalize, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f)
        return;
    // quatLookAtLH gives the rotation whose +z looks along dir with y towards up.
    Vec3 up = worldUp;
    // The cross product of two unit vectors is as long as the sine of their angle. Near 0, as when
    // looking straight up with the default up, they span no plane to orient by, so z stands in.
    if (glm::length(glm::cross(glm::normalize(dir), glm::normalize(up))) < 1e-4f)
        up = Vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void Transform::ReserveChildren(int count) {
    ReserveCapacity(_children, static_cast<std::size_t>(std::max(count, 0)));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    if (parent && (parent == this || parent->IsChildOf(*this)))
        return; // a cycle would make the hierarchy a loop
    // The world pose and the scene are read through the old parent chain, so this must come before
    // the links change.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    Scene* oldScene = _owner->scene();

    if (_parent)
        std::erase(_parent->_children, this);
    _parent = parent;
    ++g_hierarchyVersion;
    if (_parent)
        _parent->_children.push_back(this);
    else
        _owner->_scene = oldScene; // an unparented object stays in the scene it was in

    if (worldPositionStays) {
        _localPosition = _parent ? _parent->InverseTransformPoint(worldPos) : worldPos;
        _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * worldRot) : worldRot;
        if (_parent) {
            const Vec3 ps = _parent->lossyScale();
            // A parent axis scaled to 0 can't reproduce any world scale, so the local one becomes
            // 0 instead of infinite. Otherwise a world scale of 6 under a parent's 2 gives 3.
            auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
            _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                           safeDiv(worldScale.z, ps.z)};
        } else {
            _localScale = worldScale;
        }
    }
    // Needed even when the local values are kept, since the ancestors differ. The new number also
    // exceeds those of both chains, so a cache built under the old parent can't match.
    Touch();
    // Comes last because OnEnable and OnDisable may run here and should see the finished links and
    // pose.
    _owner->RefreshActive();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent)
        return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent)
        return;
    auto& s = _parent->_children;
    // Removing first makes the index count among the other siblings: in A, B, C, moving A to 1
    // gives B, A, C. No world value depends on sibling order, so nothing is touched.
    std::erase(s, this);
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn the huge index into the end of the list.
    SetSiblingIndex(1 << 30);
}

// Takes one name per round, so "Body/Wheel" looks for Body among the children, then Wheel among
// Body's. The first sibling with a matching name is followed without going back to later
// namesakes; a missing name gives null and an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->_children)
            if (c->_owner->name() == part) {
                next = c;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

} // namespace engine
