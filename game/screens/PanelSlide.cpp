/*
 * Builds one sequence out of optional parts: its first step, a panel move or an empty wait of
 * equal length, sets the timing, and the fades are joined to that step.
 */
#include "game/screens/PanelSlide.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <utility>

namespace game {

engine::Sequence PanelSlide::Start(const engine::Object& owner, const Parts& parts, const engine::Vec3& to,
                                   engine::Ease ease, float alpha, std::function<void()> onComplete) {
    auto slide = engine::Sequence::Create().SetTarget(owner);
    if (parts.panel)
        slide.Append(engine::Tweens::LocalMove(*parts.panel, to, parts.duration).SetEase(ease));
    else
        slide.AppendInterval(parts.duration);
    if (parts.content)
        slide.Join(engine::Tweens::Fade(*parts.content, alpha, parts.duration));
    if (parts.backdrop)
        slide.Join(engine::Tweens::Fade(*parts.backdrop, alpha, parts.duration));
    // An empty function is not attached, so callers may pass nullptr when nothing follows the
    // slide.
    if (onComplete)
        slide.OnComplete(std::move(onComplete));
    return slide;
}

} // namespace game
