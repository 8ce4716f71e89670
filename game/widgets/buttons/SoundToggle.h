#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

class ButtonScript;

// The sound switch of the game page's title face: a tap on its button turns
// the player's sound off or on (kept in the player data), and the icon shows
// which: the speaker with waves, or the speaker crossed out. Lives with the
// page for the whole run.
class SoundToggle : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SoundToggle>& type);

    // Turns sound the other way.
    void Toggle();

    // Scene data.
    ButtonScript* _button = nullptr;
    engine::GameObject* _onIcon = nullptr;
    engine::GameObject* _offIcon = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowState(bool enabled);

    engine::ScopedConnection _click;
    engine::ScopedConnection _changed;
};

} // namespace game
