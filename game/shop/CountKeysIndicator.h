#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
} // namespace engine

namespace game {

class KeyIndicator;

// A row of key icons that lights one icon per key held. It follows the
// chest room's key count from creation on: the first look is set at once,
// later changes animate. The row as a whole can appear and hide.
class CountKeysIndicator : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<CountKeysIndicator>& type);
    void Awake() override;
    void OnDestroy() override;

    // Sets whether every icon animates its changes.
    void SetIsAnimationState(bool isAnimation);
    // Lights the first `countKeys` icons and darkens the rest.
    void CountKeysChanged(int countKeys);
    // Fades the row in over 0.2 s while it grows to full size over 0.3 s.
    void AppearAnimated();
    // Fades the row out and shrinks it to 0.8, animated or at once, then onComplete.
    void Hide(bool animated, std::function<void()> onComplete = nullptr);
    // Shows or hides, animated or at once (hidden at once leaves the row at scale 8).
    void Switch(bool animated, bool show);

    // Scene data.
    engine::CanvasGroup* _canvasGroup = nullptr;
    std::vector<KeyIndicator*> _indicators;

private:
    engine::Sequence _appearAnimationSequrnce;
    engine::ScopedConnection _countKeysChanged;
};

} // namespace game
