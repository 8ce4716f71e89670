#include "game/screens/RunCrystalsLabel.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/pickups/CrystalPickaper.h"

#include <string>

namespace game {

void RunCrystalsLabel::Describe(engine::TypeBuilder<RunCrystalsLabel>& type) {
    type.Field("_text", &RunCrystalsLabel::_text).Field("_back", &RunCrystalsLabel::_back);
}

void RunCrystalsLabel::Refresh() {
    if (!_text)
        return;
    // The run's count is set by pickups, payouts and restarts alike: read it
    // rather than follow each of them.
    const int count = CrystalPickaper::CountGemsPickaped();
    const int shown = count > 0 && !LevelGenerator::IsBonusLevel() ? count : -1;
    if (shown == _shown)
        return;
    _shown = shown;
    _text->SetEnabled(shown >= 0);
    if (_back)
        _back->SetEnabled(shown >= 0);
    if (shown >= 0)
        _text->SetText("+" + std::to_string(shown));
}

} // namespace game
