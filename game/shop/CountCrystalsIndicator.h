#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
class Text;
} // namespace engine

namespace game {

// The crystal balance counter: shows the player's crystals and follows every
// change of the balance while it exists, a payout counting in as its crystals
// arrive. It can fade in and out; it starts shown.
class CountCrystalsIndicator : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<CountCrystalsIndicator>& type);
    void Awake() override;
    void OnDestroy() override;

    // Shows the balance in decimal.
    void CountСrystalsChanged(int count);
    // Fades in over 0.2 s; nothing when already shown.
    void Show();
    // Fades out over 0.2 s and deactivates the group; nothing when already hidden.
    void Hide();

    // Scene data; without them it takes the label among its children and the group on its own object.
    engine::Text* _text = nullptr;
    engine::CanvasGroup* _canvas = nullptr;
    bool IsShow = true;

private:
    engine::Sequence _showHide;
    engine::ScopedConnection _balanceChanged;
};

} // namespace game
