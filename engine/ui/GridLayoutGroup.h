#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class RectTransform;

// Lays the active children of its object out as a grid of equal cells,
// `columns` wide, row by row from the top left, the whole grid centred on
// the element. Children get point anchors at the centre and the cell size;
// their scale and rotation are left alone, so cells can still pulse or
// shake. Applied late in every frame, so children added meanwhile fall
// into place before the frame is drawn; not while a canvas it lies in is
// disabled (a page that is not shown), since nothing of it is drawn or hit
// then: it falls into place in the first frame it is shown again.
class GridLayoutGroup : public Component {
public:
    Vec2 cellSize{200, 200};
    Vec2 spacing{0, 0};
    int columns = 3;

    // Places the children now.
    void Apply();

    static void Describe(TypeBuilder<GridLayoutGroup>& b);

protected:
    void LateUpdate() override;

private:
    // Each child's rect as last looked up, in child order: the grid runs
    // every frame on pages that are not shown, and looking a component up
    // casts each of the child's components.
    struct Cell {
        Transform* child = nullptr;
        Ref<RectTransform> rect;
    };
    RectTransform* CellOf(std::size_t index);
    // True while a canvas on the way up is disabled; the canvases are looked
    // up again when the hierarchy has changed.
    bool Hidden();
    std::vector<Cell> _cells;
    static constexpr std::size_t KEPT_CANVASES = 4;
    Ref<Canvas> _canvases[KEPT_CANVASES];
    std::size_t _canvasCount = 0;
    std::uint64_t _canvasesAt = 0;
};

} // namespace engine
