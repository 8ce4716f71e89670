#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// Dresses a wheel's model in a look of the garage: its mesh and the materials
// of its five slots. On the player's wheel it follows the selection, so the
// wheel on the road (and on the title face behind the garage) changes the
// moment a look is bought or chosen; a garage preview shows one fixed look.
// Sits on the object of the model's MeshFilter and MeshRenderer.
class WheelLookChanger : public engine::Component {
public:
    // `_look` of a wheel that wears the player's selection.
    static constexpr int SELECTED = -1;

    static void Describe(engine::TypeBuilder<WheelLookChanger>& type);

    // Shows a look of the catalogue. A look whose mesh or a material is
    // missing (logged) leaves the model as it was, whole.
    void Wear(int look);
    // The look shown now.
    int Worn() const { return _worn; }

    // Scene data: the look to show, or SELECTED.
    int _look = SELECTED;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::MeshFilter* _meshFilter = nullptr;
    engine::MeshRenderer* _meshRenderer = nullptr;
    int _worn = -1;
    engine::ScopedConnection _selectedChanged;
};

} // namespace game
