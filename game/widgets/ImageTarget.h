#pragma once

#include "engine/ui/Graphic.h"

namespace game {

// An interface graphic that draws nothing: an invisible tap area that still
// receives pointer events (the game page's start control covers the screen with one).
class ImageTarget : public engine::Graphic {
public:
    static void Describe(engine::TypeBuilder<ImageTarget>& type) { type.template Inherit<engine::Graphic>(); }

    // Adds no quads.
    void Populate(engine::UiQuadSink&) override {}
};

} // namespace game
