#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reset.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "game/screens/BasePage.h"

#include <memory>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
class Image;
class Material;
} // namespace engine

namespace game {

class BoxProgressWidget;
class ButtonScript;
class ILevelLabel;
class ShowHide;

// The level-complete screen. It shows the win the game flow has already
// stored (WonLevel): the victory intro, then how the level advanced the
// box-reward bar. A box the win filled (and claimed) turns into a 3D box with
// a claim control that leads to the reward page; otherwise a next-level
// control starts the next level (after an interstitial from the second level
// on, the rating prompt on the first). It saves nothing itself.
class FinishPage : public BasePage {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<FinishPage>& type);
    // Shader colour properties of the 3D box's material.
    static constexpr const char* ToonColorProperty = "_ToonColor";
    static constexpr const char* IntensityProperty = "_Intensity";

    void Awake() override;
    void OnDestroy() override;
    void Open() override;

    // Bound to the next-level control: moves on once.
    void NextLevelButtonClick();
    // Bound to the claim control: opens the box the win claimed, then the reward page.
    void ClaimButtonClick();
    // Fades the background of the finish page to its resting colour in 1 s.
    static void DoColorChange();

    // Scene data.
    engine::CanvasGroup* _uiParent = nullptr;
    engine::Image* _back = nullptr;
    engine::Transform* _victoryText = nullptr;
    ButtonScript* _nextLevelButton = nullptr;
    ButtonScript* _claimRewardButton = nullptr;
    engine::CanvasGroup* _box = nullptr;
    engine::CanvasGroup* _label = nullptr;
    engine::CanvasGroup* _topCanvasGroup = nullptr;
    engine::CanvasGroup* _3DBox = nullptr;
    engine::CanvasGroup* _splash = nullptr;
    BoxProgressWidget* progressWidget = nullptr;
    engine::Color _startColor{0, 0, 0, 0.6f};
    std::shared_ptr<engine::Material> _boxMaterial;
    engine::Color _toonStartColor{0, 0, 0, 1};
    engine::Color _emissionStartColor{0.1f, 0.1f, 0.1f, 1};
    // The material of the 3D box's ribbon: it bursts to white with the box
    // as the page closes into the reward, and gets its own colours back when
    // the box next comes into view.
    std::shared_ptr<engine::Material> _ribbonMaterial;
    ShowHide* _ribonReward = nullptr;
    ShowHide* _ribonNotReward = nullptr;
    ShowHide* _levelIndicator = nullptr;

protected:
    void CloseAnimation() override;
    void Close() override;

private:
    engine::Routine BoxWidgetDelay();
    void OnBoxAnimationFinished();
    void ClaimReward(bool complited);
    void Continue();
    static void ContinueAction();

    engine::Sequence _intro;
    engine::RoutineHandle _boxWidgetDelay;
    std::vector<ILevelLabel*> _levelLabels;
    bool _nextButtonCLicked = false;
    // The ribbon's own colours, read when the page is created.
    engine::Color _ribbonToonColor{0};
    engine::Color _ribbonIntensity{0};

    static inline engine::Ref<FinishPage> _instance;
    static inline engine::ResetHook _reset{[] { _instance = {}; }};
};

} // namespace game
