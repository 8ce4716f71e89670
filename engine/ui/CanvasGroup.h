#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {

// Fades and gates a whole subtree of the interface at once: `alpha`
// multiplies the opacity of every element below (nested groups multiply,
// unless a group ignores its parents), `interactable` false stops pointer
// events reaching controls below, and `blocksRaycasts` false lets pointers
// pass through the subtree to whatever is underneath. A group whose
// resulting alpha is 0 draws nothing and takes no pointer events: it is
// hidden, and hidden controls cannot be tapped.
class CanvasGroup : public Component {
public:
    float alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Describe(TypeBuilder<CanvasGroup>& b);

private:
    float _alpha = 1;
};

} // namespace engine
