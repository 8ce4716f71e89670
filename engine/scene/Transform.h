#pragma once

#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent, and
// the parent/child links of the hierarchy. Every GameObject has exactly one
// Transform, which lives and dies with it. World values are derived through
// the parent chain on demand and kept until this transform or an ancestor
// changes: a change marks its subtree, stopping at transforms already marked.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }

    // --- local values ---
    const Vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q);
    const Vec3& localScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    // --- world values ---
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    // World scale ignoring rotation skew, as engines of this kind report it.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
    // Moves by a world-space offset.
    void Translate(const Vec3& worldOffset) { SetPosition(position() + worldOffset); }
    // Turns so that forward points at the target, keeping `up` as close as possible.
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    // --- hierarchy ---
    Transform* parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the
    // local values are kept. A null parent makes the object a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Makes room for this many children (at least; it grows geometrically),
    // so that parenting up to that many later does not grow the list: for
    // objects that take pooled objects as children in the middle of play,
    // called when they are made.
    void ReserveChildren(int count);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Finds a descendant by a slash-separated path of names ("Body/Wheel").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // Increases whenever this transform's world pose may have changed (its own
    // values or any ancestor's). Systems that mirror transforms (static
    // colliders, renderers) compare it with the value they last saw.
    std::uint64_t worldVersion() const { return _worldStale ? RecomputeWorldVersion() : _worldVersion; }
    // Increases whenever any transform anywhere changes its parent: layouts
    // that depend on the hierarchy keep their results until it moves.
    static std::uint64_t hierarchyVersion();

private:
    friend class GameObject;
    friend class World;
    void Touch();
    // Marks this transform and its descendants as needing their world values
    // worked out again. A marked transform's descendants are all marked (a
    // transform is unmarked only after its ancestors), so the walk stops there.
    void MarkWorldStale();
    std::uint64_t RecomputeWorldVersion() const;

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    std::uint64_t _version = 0;
    // The largest version up the parent chain, valid while not stale.
    mutable std::uint64_t _worldVersion = 0;
    mutable bool _worldStale = true;
    // The world rotation as last worked out, and the world version it was worked out at.
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable std::uint64_t _rotationAt = 0;
    // The world matrix as last worked out, and the world version it was worked out at.
    mutable glm::mat4 _world{1};
    mutable std::uint64_t _worldAt = 0;
};

} // namespace engine
