#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

#include <functional>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
} // namespace engine

namespace game {

// Shows and hides a group of the interface with a 0.2 s fade. It remembers
// whether the group counts as shown, so asking for the state it is already in
// does nothing (and runs no callback). A new one counts as shown, whatever the
// scene stored.
class ShowHide : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ShowHide>& type);
    // With true: active, opaque and shown at once (a fade still running is
    // stopped, so it cannot hide the group afterwards). With false: nothing.
    void Show(bool immedeatly);
    // Fades in from transparent, then runs onComplete; nothing when already shown.
    void Show(std::function<void()> onComplete);
    // The fade-in without a callback.
    void Show() { Show(std::function<void()>()); }
    // Fades out, deactivates the group's object, then runs onComplete; nothing when already hidden.
    void Hide(std::function<void()> onComplete = nullptr);

    void OnDestroy() override;

    // The group shown and hidden (scene data).
    engine::CanvasGroup* _canvasGroup = nullptr;
    // Whether the group counts as shown.
    bool IsShow = true;

private:
    engine::Sequence _showHide;
    // What runs once the fade-out is done. Kept here rather than in the
    // sequence's callback, which then captures only this and fits in the
    // callback's own storage instead of a heap block.
    std::function<void()> _afterHide;
};

} // namespace game
