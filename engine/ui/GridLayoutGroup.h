#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

namespace engine {

class RectTransform;

// Lays the active children of its object out as a grid of equal cells,
// `columns` wide, row by row from the top left, the whole grid centred on
// the element. Children get point anchors at the centre and the cell size;
// their scale and rotation are left alone, so cells can still pulse or
// shake. Applied late in every frame, so children added meanwhile fall
// into place before the frame is drawn.
class GridLayoutGroup : public Component {
public:
    Vec2 cellSize{200, 200};
    Vec2 spacing{0, 0};
    int columns = 3;

    // Places the children now.
    void Apply();

    static void Describe(TypeBuilder<GridLayoutGroup>& b);

protected:
    void LateUpdate() override { Apply(); }

private:
    // Each child's rect as last looked up, in child order: the grid runs
    // every frame on pages that are not shown, and looking a component up
    // casts each of the child's components.
    struct Cell {
        Transform* child = nullptr;
        Ref<RectTransform> rect;
    };
    RectTransform* CellOf(std::size_t index);
    std::vector<Cell> _cells;
};

} // namespace engine
