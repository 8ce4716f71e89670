/*
 * Builds tweens that animate one property of an interface component. Each function hands Tween::To
 * a getter, a setter, the end value and the duration, then names the component as the tween's
 * target. Both lambdas hold a plain pointer to the component and own nothing, so SetTarget is what
 * ties the tween's life to it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::Tweens {

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Tween::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(group);
}

// Writes the alpha channel alone, so a tween on the other channels can run beside it; ToColor
// writes all four and would compete for alpha.
Tween Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tween::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration)
        .SetTarget(graphic);
}

Tween ToColor(Graphic& graphic, const Color& end, float duration) {
    Graphic* g = &graphic;
    return Tween::To([g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration)
        .SetTarget(graphic);
}

Tween FillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    return Tween::To([i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, end, duration)
        .SetTarget(image);
}

// Goes through SetValue, so each step has the same effects as any other caller's change.
Tween Value(Slider& slider, float end, float duration) {
    Slider* s = &slider;
    return Tween::To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, end, duration)
        .SetTarget(slider);
}

Tween AnchorPos(RectTransform& rect, const Vec2& end, float duration) {
    RectTransform* r = &rect;
    return Tween::To([r] { return r->anchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); }, end,
                     duration)
        .SetTarget(rect);
}

// The setter reads y afresh at each step. If another tween has moved y from 30 to 35 meanwhile, 35
// is kept, so AnchorPosX and AnchorPosY can run together on one element.
Tween AnchorPosX(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    return Tween::To([r] { return r->anchoredPosition().x; },
                     [r](float x) { r->SetAnchoredPosition(Vec2(x, r->anchoredPosition().y)); }, end,
                     duration)
        .SetTarget(rect);
}

Tween AnchorPosY(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    return Tween::To([r] { return r->anchoredPosition().y; },
                     [r](float y) { r->SetAnchoredPosition(Vec2(r->anchoredPosition().x, y)); }, end,
                     duration)
        .SetTarget(rect);
}

Tween SizeDelta(RectTransform& rect, const Vec2& end, float duration) {
    RectTransform* r = &rect;
    return Tween::To([r] { return r->sizeDelta(); }, [r](Vec2 s) { r->SetSizeDelta(s); }, end, duration)
        .SetTarget(rect);
}

} // namespace engine::Tweens
