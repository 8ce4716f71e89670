#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/objects/obstacles/HazardKind.h"
#include "game/screens/BasePage.h"

#include <functional>
#include <string>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ButtonScript;

// The defeat screen. It opens when the wheel is killed, brings in the defeat
// title with the background, then the second defeat element, then the
// continue control, and waits for a tap on that control, which replays the
// level in place. Its hint speaks of what killed the wheel: the red light,
// the spikes or any other hazard.
class LoosePage : public BasePage {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<LoosePage>& type);
    void Awake() override;
    void OnDestroy() override;
    void Open() override;

    // The title and the background arrive (0.5 s), then onComplete.
    void ShowBack(std::function<void()> onComplete = nullptr);
    // The second defeat element grows in (0.5 s), then onComplete.
    void ShowDefeatTextGroup(std::function<void()> onComplete = nullptr);
    // The continue control grows in (0.5 s), then onComplete.
    void ShowTabToContinueButton(std::function<void()> onComplete = nullptr);
    // Bound to the continue control: restarts the level, once per opening.
    void RestartLevelButtonCLick();

    // Scene data.
    engine::CanvasGroup* _uiParent = nullptr;
    engine::Transform* _defeatText = nullptr;
    engine::Image* _back = nullptr;
    engine::CanvasGroup* _defeatTextGroup = nullptr;
    engine::CanvasGroup* _tapToContinue = nullptr;
    engine::Color _startColor{0, 0, 0, 0.6f};
    engine::Color _endColor{0, 0, 0, 0};
    engine::CanvasGroup* _label = nullptr;
    // The continue control inside _tapToContinue: it takes taps once the group is fully in.
    ButtonScript* _tryAgainButton = nullptr;
    // The hint line and its words for each kind of death.
    engine::Text* _hint = nullptr;
    std::string _redLightHint = "Wait for the green light";
    std::string _spikesHint = "Hit the ramp at full speed";
    std::string _killerHint = "Watch out for hazards";

    // What killed the wheel last.
    HazardKind LastDeath() const { return _lastDeath; }

protected:
    void CloseAnimation() override;
    void Close() override;

private:
    void HideAll();
    void GrowIn(engine::CanvasGroup* group, std::function<void()> onComplete);

    bool _nextButtonCLicked = false;
    HazardKind _lastDeath = HazardKind::Killer;
    engine::ScopedConnection _wheelDied;
};

} // namespace game
