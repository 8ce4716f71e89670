#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

#include <functional>

namespace engine {
class CanvasGroup;
class Image;
class Transform;
} // namespace engine

namespace game {

// The way a full-screen page comes and goes when its panel slides (the shop,
// the garage): the panel moves while the content and the backdrop fade, all
// over one duration, as one sequence. A part the page lacks is left out; a
// page without a panel still waits the duration.
class PanelSlide {
public:
    struct Parts {
        engine::Transform* panel = nullptr;
        engine::CanvasGroup* content = nullptr;
        engine::Image* backdrop = nullptr;
        float duration = 0;
    };

    // Starts the slide of `parts` towards `to` at opacity `alpha`, owned by `owner`.
    static engine::Sequence Start(const engine::Object& owner, const Parts& parts, const engine::Vec3& to,
                                  engine::Ease ease, float alpha, std::function<void()> onComplete);
};

} // namespace game
