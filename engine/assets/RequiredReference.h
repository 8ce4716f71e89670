#pragma once

#include "engine/scene/Component.h"

#include <string_view>

namespace engine {

// The references a component's template must bind. A component names each
// one it cannot work without once, in Awake:
//
//   void Plato::Awake() { RequireReference(*this, _killerPlato, "_killerPlato"); }
//
// A missing one is what data gets wrong (a template without the field, a
// path that finds nothing), so it is a data error in every build, logged with
// the object's path and the field ("Level/Plato: Plato._killerPlato is not
// set; the component does without it"), where silence would leave a hazard
// that never kills or a counter that never counts. It is also a broken
// contract (ENGINE_ASSERT), so a debug or sanitizer build stops at it. The
// component's code then copes as before. Returns whether it is bound.
bool RequireBound(const Component& owner, bool bound, std::string_view field);

template <typename T>
bool RequireReference(const Component& owner, const T& reference, std::string_view field) {
    return RequireBound(owner, static_cast<bool>(reference), field);
}

// "Level/Chunk 3/Plato": the object's path from its root, for messages.
std::string ObjectPath(const GameObject& object);

} // namespace engine
