#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/ReserveCapacity.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

// The cells of the grid: the active children that have a rect. A kept
// rect is what a fresh look-up finds while it lives and the child is the
// same, since components only ever join an object at the end of its list.
RectTransform* GridLayoutGroup::CellOf(std::size_t index) {
    Transform* child = GetTransform().children()[index];
    if (index >= _cells.size())
        _cells.resize(index + 1);
    Cell& cell = _cells[index];
    RectTransform* rect = cell.rect.Get();
    if (cell.child != child || !rect || rect->IsDestroyed()) {
        cell.child = child;
        rect = child->GetGameObject().GetComponent<RectTransform>();
        cell.rect = Ref<RectTransform>(rect);
    }
    return child->GetGameObject().activeSelf() ? rect : nullptr;
}

void GridLayoutGroup::LateUpdate() {
    if (!Hidden())
        Apply();
    else
        // Room for a cell per child, so the frame that shows the page again takes no memory.
        ReserveCapacity(_cells, GetTransform().children().size());
}

bool GridLayoutGroup::Hidden() {
    if (_canvasesAt != Transform::hierarchyVersion()) {
        _canvasesAt = Transform::hierarchyVersion();
        _canvasCount = 0;
        // A deeper chain than the kept canvases is simply never hidden by its outer ones.
        for (Transform* t = &GetTransform(); t && _canvasCount < KEPT_CANVASES; t = t->parent())
            if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>())
                _canvases[_canvasCount++] = Ref<Canvas>(canvas);
    }
    for (std::size_t i = 0; i < _canvasCount; ++i) {
        const Canvas* canvas = _canvases[i].Get();
        if (!canvas) {
            // A canvas went away: look again next time.
            _canvasesAt = 0;
            return false;
        }
        if (!canvas->enabled())
            return true;
    }
    return false;
}

// Runs every frame, so it walks the children twice (count, then place)
// instead of collecting them into a list that would allocate each time.
void GridLayoutGroup::Apply() {
    const std::size_t children = GetTransform().children().size();
    if (_cells.size() > children)
        _cells.resize(children);
    int count = 0;
    for (std::size_t c = 0; c < children; ++c)
        count += CellOf(c) ? 1 : 0;
    if (count == 0)
        return;
    const int perRow = std::max(columns, 1);
    const int rows = (count + perRow - 1) / perRow;
    const int wide = std::min(count, perRow);
    const Vec2 step = cellSize + spacing;
    // Cell counts are small: exact as floats.
    const Vec2 origin(-static_cast<float>(wide - 1) * step.x * 0.5f,
                      static_cast<float>(rows - 1) * step.y * 0.5f);
    int i = 0;
    for (std::size_t c = 0; c < children; ++c) {
        RectTransform* cell = CellOf(c);
        if (!cell)
            continue;
        // It runs every frame: a cell already in place is left untouched.
        if (cell->anchorMin() != Vec2(0.5f) || cell->anchorMax() != Vec2(0.5f))
            cell->SetAnchors(Vec2(0.5f), Vec2(0.5f));
        if (cell->sizeDelta() != cellSize)
            cell->SetSizeDelta(cellSize);
        const Vec2 place =
            origin + Vec2(static_cast<float>(i % perRow), -static_cast<float>(i / perRow)) * step;
        if (cell->anchoredPosition() != place)
            cell->SetAnchoredPosition(place);
        ++i;
    }
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& b) {
    b.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("columns", &GridLayoutGroup::columns);
}

} // namespace engine
