#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace game {

// A tap area of the kit's overlays (close controls, stars, the banner). It
// needs a hit-testable Graphic on its object; it dips while pressed and runs
// `onClick` for a press released over it, as the player expects of a button.
// It takes no press in its first APPEAR_SECONDS on screen, while the overlay
// or the control itself pops in: taps meant for what was there before (the
// page under an advert, say) never close an advert the player has not seen.
class TarvoButton : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler {
public:
    static constexpr float APPEAR_SECONDS = 0.3f;

    std::function<void()> onClick;

    // True once the control has been on screen for APPEAR_SECONDS.
    bool IsReady() const;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScaleTo(float scale);
    engine::Tween _press;
    float _shownAt = 0;
    bool _pressed = false;
};

} // namespace game
