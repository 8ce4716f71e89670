#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
} // namespace engine

namespace game {

// A tappable control of the pages: its visual squeezes while pressed and
// springs back when released, and it raises its click only for a press that
// stayed on it. It appears with a short grow-and-fade (accepting clicks only
// once fully in) and hides with a fade and shrink. The click list of the
// scene (pairs of target object and "Class.Operation") runs after onClick.
class ButtonScript : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IPointerExitHandler {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ButtonScript>& type);
    using engine::Component::SetEnabled;

    void Awake() override;
    void OnDestroy() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    // Enables or disables clicks; with a disabled-look visual, swaps the two (animated or not).
    virtual void SetEnabled(bool inIsEnabled, bool animation);
    // Brings the control in; clicks are accepted once it has fully appeared.
    virtual void AppearAnimated();
    // Hides the control (animated or at once); clicks stop at once; then onComplete.
    virtual void Hide(bool animated, std::function<void()> onComplete = nullptr);
    // Whether a tap would be taken now: enabled, and not in the middle of
    // its appear (whatever enabled it meanwhile, an ad turning ready say).
    bool IsEnabled() const { return enabledState && !_appearing; }

    // Raised for every accepted click.
    engine::Event<> onClick;

    // Scene data.
    engine::Transform* button = nullptr;
    engine::Transform* disabledState = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    // The click list: the objects and the "Class.Operation" each receives.
    std::vector<engine::GameObject*> onClickTargets;
    std::vector<std::string> onClickCalls;

protected:
    // Runs when the appear animation has completed: clicks are accepted.
    virtual void StartedEnable();

    bool enabledState = true;
    engine::Sequence appearAnimationSequrnce;

private:
    void ScaleBack();
    void RunClickList();

    engine::Vec3 startScale{1};
    engine::Vec3 endScale{0.9f};
    engine::Tween scaleTween;
    bool exit = false;
    bool _appearing = false;
};

} // namespace game
