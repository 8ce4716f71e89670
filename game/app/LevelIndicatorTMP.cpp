/*
 * Keeps a label on the stored level number: Awake subscribes, Start writes the current value, and
 * the event brings later changes until OnDestroy. The wording is taken from LevelIndicator, so
 * both kinds of label read alike.
 */
#include "game/app/LevelIndicatorTMP.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/app/LevelIndicator.h"
#include "game/progress/PlayerData.h"

namespace game {

void LevelIndicatorTMP::Awake() {
    // A label set in scene data takes precedence over the object's own.
    if (!_text)
        _text = GetComponent<engine::Text>();
    _levelChanged =
        engine::Connect(PlayerData::CurrentLevelChanged, [this](int level) { CurrentLevelChanged(level); });
}

void LevelIndicatorTMP::Start() {
    CurrentLevelChanged(PlayerData::CurrentLevel());
}

void LevelIndicatorTMP::OnDestroy() {
    _levelChanged.Disconnect();
}

void LevelIndicatorTMP::CurrentLevelChanged(int level) {
    if (_text)
        _text->SetText(LevelIndicator::LevelText(level));
}

void LevelIndicatorTMP::Describe(engine::TypeBuilder<LevelIndicatorTMP>& type) {
    type.Field("_text", &LevelIndicatorTMP::_text);
}

} // namespace game
