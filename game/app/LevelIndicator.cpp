/*
 * Writes the level number into a label from two sources: the stored level, read in Start and then
 * followed through an event, and a number pinned by Hold. While _held is set, stored changes are
 * ignored, so Follow reads the stored level again to catch up.
 */
#include "game/app/LevelIndicator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerData.h"

#include <fmt/format.h>

namespace game {

std::string LevelIndicator::LevelText(int level) {
    return fmt::format("LEVEL {0}", level);
}

void LevelIndicator::Awake() {
    _levelChanged = engine::Connect(PlayerData::CurrentLevelChanged, [this](int level) {
        if (!_held)
            CurrentLevelChanged(level);
    });
}

void LevelIndicator::Start() {
    // A Hold made before Start keeps its number.
    if (!_held)
        CurrentLevelChanged(PlayerData::CurrentLevel());
}

void LevelIndicator::Hold(int level) {
    _held = true;
    CurrentLevelChanged(level);
}

void LevelIndicator::Follow() {
    _held = false;
    CurrentLevelChanged(PlayerData::CurrentLevel());
}

void LevelIndicator::OnDestroy() {
    _levelChanged.Disconnect();
}

void LevelIndicator::CurrentLevelChanged(int level) {
    if (_text)
        _text->SetText(LevelText(level));
}

void LevelIndicator::Describe(engine::TypeBuilder<LevelIndicator>& type) {
    type.Field("_text", &LevelIndicator::_text);
}

} // namespace game
