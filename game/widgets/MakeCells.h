#pragma once

#include "engine/assets/Templates.h"
#include "engine/assets/TypeName.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <cstddef>
#include <string>
#include <typeindex>
#include <vector>

namespace game {

// The cells of a list made from one template: `count` copies of the template
// under `parent`, each giving its component T, in order (the shop's cells,
// the chest room's chests, the garage's looks). A copy the template cannot
// make, or one without a T, is logged naming the list's owner and the
// template, and ends the list there: the cells made so far are kept.
template <typename T>
std::vector<T*> MakeCells(const engine::Component& owner, const std::string& templatePath,
                          engine::Transform& parent, std::size_t count) {
    std::vector<T*> cells;
    cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* cell = engine::Templates::Instantiate(templatePath, &parent);
        T* item = cell ? cell->GetComponent<T>() : nullptr;
        if (!item) {
            engine::Log::ErrorF(
                "{} \"{}\": the cell template \"{}\" has no {}; the list stops at {} of {} cells",
                engine::TypeName(std::type_index(typeid(owner))), owner.GetGameObject().name(), templatePath,
                engine::TypeName(std::type_index(typeid(T))), i, count);
            break;
        }
        cells.push_back(item);
    }
    return cells;
}

} // namespace game
