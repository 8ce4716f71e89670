#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace game {

// A tap area of the kit's overlays (close controls, stars, the banner). It
// needs a hit-testable Graphic on its object; it dips while pressed and runs
// `onClick` for a press released over it, as the player expects of a button.
class TarvoButton : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler {
public:
    std::function<void()> onClick;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    void ScaleTo(float scale);
    engine::Tween _press;
};

} // namespace game
