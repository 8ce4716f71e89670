/*
 * Passes changes of the enabled flag on to the world, while the default frame callbacks report
 * that there is nothing to call.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before Attach sets the object there is nothing to refresh; Attach itself refreshes with the
    // stored flag.
    if (_gameObject)
        World::RefreshComponent(*this);
}

void Component::FixedUpdate() {
    World::SkipCallback(*this, FrameCallback::FixedUpdate);
}
void Component::Update() {
    World::SkipCallback(*this, FrameCallback::Update);
}
void Component::LateUpdate() {
    World::SkipCallback(*this, FrameCallback::LateUpdate);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->activeInHierarchy();
}

} // namespace engine
