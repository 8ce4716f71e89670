#pragma once

#include "game/pool/IPoolable.h"

#include <cstdint>

namespace game {

// A pooled component kept by template id rather than by class: templates that
// share one class but differ in content (track chunks) each have their own id.
class IPoolableID : public IPoolable {
public:
    // The template id under which the object is pooled.
    virtual std::int32_t Id() const = 0;
};

} // namespace game
