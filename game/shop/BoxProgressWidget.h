#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <string>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace game {

// The box-reward bar of the finish page: a fill with a "progress/target"
// text. The page sets it to the progress before the won level, hidden, and
// later lets it animate to the progress the level brought; the widget only
// shows the figures it is given and never changes the progress.
class BoxProgressWidget : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<BoxProgressWidget>& type);
    // Seconds of the fill and number run.
    static constexpr float AnimationTime = 1;

    // Shows `progress` against `target`, hidden and shrunk, ready to animate.
    void SetupBaseValue(int progress, int target);
    // The text "{progress}/{target}" with the progress cut to a whole number.
    void SetPercentText(float countGems);
    // Fades and grows the bar in, then runs fill and number from `from` to
    // `to` against `target`, then onComplete.
    void ShowAnimations(int from, int to, int target, std::function<void()> onComplete = nullptr);

    void OnDestroy() override;

    // The bar's fill fraction for a progress against a target; a target
    // already reached or passed (0 or less) shows a full bar.
    static float FillFor(int progress, int target);
    // The text of a progress against a target.
    static std::string PercentText(float countGems, int target);

    // Scene data.
    engine::Image* fillImage = nullptr;
    engine::Text* percentText = nullptr;
    engine::Transform* imageRoot = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

private:
    engine::Sequence _percentAnimation;
    // The progress the running number shows (a member, so the tween's
    // getter and setter capture only the widget).
    float _shownProgress = 0;
    // The target the text shows the progress against.
    int _target = 0;
};

} // namespace game
