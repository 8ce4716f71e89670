#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "game/wheel/InputData.h"

namespace game {

// Follows the primary pointer as a press-and-drag gesture: remembers where the
// press began and publishes, once per frame on the game's tick, the drag from
// there. Also keeps the process-wide press flag. Nothing in the game steers
// from it; it is there for any listener.
class InputController : public engine::Component {
public:
    // Raised on the frame the press state changes, before IsClicked is updated.
    static inline engine::Event<bool> IsClickedChanged;
    // Raised every frame with a copy of the current data.
    static inline engine::Event<InputData> Data;

    // Primary pointer pressed, as of the current frame.
    static bool IsClicked() { return _isClicked; }

    // The data of the latest frame.
    const InputData& CurrentData() const { return _data; }
    // Where the latest press began (screen pixels; the origin before any press).
    const engine::Vec3& PressPoint() const { return _pressPoint; }

    // One frame of sampling; run by the game's per-frame tick.
    void Tick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnMonoUpdate(float deltaTime);

    static inline bool _isClicked = false;
    static inline engine::ResetHook _reset{[] {
        _isClicked = false;
        IsClickedChanged.Clear();
        Data.Clear();
    }};
    engine::Vec3 _pressPoint{0, 0, 0};
    InputData _data;
    engine::ScopedConnection _monoUpdate;
};

} // namespace game
