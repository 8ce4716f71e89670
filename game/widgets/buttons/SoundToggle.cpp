#include "game/widgets/buttons/SoundToggle.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/common/GameSounds.h"
#include "game/progress/PlayerData.h"
#include "game/widgets/buttons/ButtonScript.h"

namespace game {

void SoundToggle::Describe(engine::TypeBuilder<SoundToggle>& type) {
    type.Field("_button", &SoundToggle::_button)
        .Field("_onIcon", &SoundToggle::_onIcon)
        .Field("_offIcon", &SoundToggle::_offIcon);
}

void SoundToggle::Awake() {
    if (_button)
        _click = engine::Connect(_button->onClick, [this] { Toggle(); });
    // The switch may also change elsewhere (a reset of the save, a test).
    _changed = engine::Connect(PlayerData::SoundEnabledChanged, [this](bool enabled) { ShowState(enabled); });
}

void SoundToggle::OnEnable() {
    ShowState(PlayerData::SoundEnabled());
}

void SoundToggle::OnDestroy() {
    _click.Disconnect();
    _changed.Disconnect();
}

void SoundToggle::Toggle() {
    const bool enabled = !PlayerData::SoundEnabled();
    PlayerData::SetSoundEnabled(enabled);
    // The button's own tap was muted on the way on; sound coming back is heard.
    if (enabled)
        GameSounds::Play(GameSound::Tap);
}

void SoundToggle::ShowState(bool enabled) {
    if (_onIcon)
        _onIcon->SetActive(enabled);
    if (_offIcon)
        _offIcon->SetActive(!enabled);
}

} // namespace game
