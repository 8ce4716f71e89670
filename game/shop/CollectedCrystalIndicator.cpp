/*
 * Writes a whole number into the linked label as decimal text, replacing what it showed; without a
 * label nothing happens.
 */
#include "game/shop/CollectedCrystalIndicator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

void CollectedCrystalIndicator::SetValue(int count) {
    if (_countCrystalPickaped)
        _countCrystalPickaped->SetText(std::to_string(count));
}

void CollectedCrystalIndicator::Describe(engine::TypeBuilder<CollectedCrystalIndicator>& type) {
    type.Field("_countCrystalPickaped", &CollectedCrystalIndicator::_countCrystalPickaped);
}

} // namespace game
