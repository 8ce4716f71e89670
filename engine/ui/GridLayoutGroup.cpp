#include "engine/ui/GridLayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
// The cells of the grid: the active children that have a rect.
RectTransform* CellOf(Transform* child) {
    if (!child->GetGameObject().activeSelf())
        return nullptr;
    return child->GetGameObject().GetComponent<RectTransform>();
}
} // namespace

// Runs every frame, so it walks the children twice (count, then place)
// instead of collecting them into a list that would allocate each time.
void GridLayoutGroup::Apply() {
    int count = 0;
    for (Transform* child : GetTransform().children())
        count += CellOf(child) ? 1 : 0;
    if (count == 0)
        return;
    const int perRow = std::max(columns, 1);
    const int rows = (count + perRow - 1) / perRow;
    const int wide = std::min(count, perRow);
    const Vec2 step = cellSize + spacing;
    const Vec2 origin(-(wide - 1) * step.x * 0.5f, (rows - 1) * step.y * 0.5f);
    int i = 0;
    for (Transform* child : GetTransform().children()) {
        RectTransform* cell = CellOf(child);
        if (!cell)
            continue;
        // It runs every frame: a cell already in place is left untouched.
        if (cell->anchorMin() != Vec2(0.5f) || cell->anchorMax() != Vec2(0.5f))
            cell->SetAnchors(Vec2(0.5f), Vec2(0.5f));
        if (cell->sizeDelta() != cellSize)
            cell->SetSizeDelta(cellSize);
        const Vec2 place = origin + Vec2((i % perRow) * step.x, -(i / perRow) * step.y);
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
