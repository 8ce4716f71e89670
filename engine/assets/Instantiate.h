#pragma once

namespace engine {

class GameObject;
class Transform;

// Clones a live object tree: names, tags, active flags, transforms and every
// registered component with its described fields. References that point
// inside the tree are re-pointed to the clone; references outside it are
// kept. Components of unregistered types are not cloned (logged). The clone
// is built inactive and activated at the end, so Awake and OnEnable of its
// active components have run when this returns. Without a parent the clone
// is a root of the active scene at the original's world position and
// rotation; with one, it keeps the original's local values under it.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

} // namespace engine
