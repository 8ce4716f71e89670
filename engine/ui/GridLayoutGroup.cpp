#include "engine/ui/GridLayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace engine {

void GridLayoutGroup::Apply() {
    std::vector<RectTransform*> cells;
    for (Transform* child : GetTransform().children())
        if (child->GetGameObject().activeSelf())
            if (auto* rect = child->GetGameObject().GetComponent<RectTransform>())
                cells.push_back(rect);
    if (cells.empty())
        return;
    const int perRow = std::max(columns, 1);
    const int count = static_cast<int>(cells.size());
    const int rows = (count + perRow - 1) / perRow;
    const int wide = std::min(count, perRow);
    const Vec2 step = cellSize + spacing;
    const Vec2 origin(-(wide - 1) * step.x * 0.5f, (rows - 1) * step.y * 0.5f);
    for (int i = 0; i < count; ++i) {
        RectTransform* cell = cells[i];
        cell->SetAnchors(Vec2(0.5f), Vec2(0.5f));
        cell->SetSizeDelta(cellSize);
        cell->SetAnchoredPosition(origin + Vec2((i % perRow) * step.x, -(i / perRow) * step.y));
    }
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& b) {
    b.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("columns", &GridLayoutGroup::columns);
}

} // namespace engine
