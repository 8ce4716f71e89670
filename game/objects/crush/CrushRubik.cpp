/*
 * Swaps an object from its intact renderers to its broken ones once crush progress passes a
 * threshold. The tracking in Crush supplies the progress; the override here stores it, decides on
 * the break and calls the virtual CrushObject, which subclasses extend. The crushed flag makes the
 * break happen once until ResetState restores the intact look, the collider and the animator flag.
 */
#include "game/objects/crush/CrushRubik.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RendererComponent.h"

#include <algorithm>

namespace game {

int CrushRubik::Boom() {
    static const int id = engine::Animator::StringToHash("Boom");
    return id;
}

void CrushRubik::Describe(engine::TypeBuilder<CrushRubik>& type) {
    type.Inherit<Crush>();
    type.Field("_mono", &CrushRubik::_mono);
    type.Field("_boom", &CrushRubik::_boom);
    type.Field("_collider", &CrushRubik::_collider);
    type.Field("_crushvalue", &CrushRubik::_crushvalue);
}

// Only stores the lists; visibility changes at the next ShowMono or ShowBoom.
void CrushRubik::SetLooks(std::vector<engine::RendererComponent*> mono,
                          std::vector<engine::RendererComponent*> boom) {
    _mono = std::move(mono);
    _boom = std::move(boom);
}

void CrushRubik::OnCreated() {
    Crush::OnCreated();
    ShowMono();
}

void CrushRubik::ShowMono() {
    for (engine::RendererComponent* r : _mono)
        if (r)
            r->SetEnabled(true);
    for (engine::RendererComponent* r : _boom)
        if (r)
            r->SetEnabled(false);
}

void CrushRubik::ShowBoom() {
    for (engine::RendererComponent* r : _boom)
        if (r)
            r->SetEnabled(true);
    for (engine::RendererComponent* r : _mono)
        if (r)
            r->SetEnabled(false);
}

// Replaces the base rule without calling it, so the animator float "Plus" is not driven for these
// objects.
void CrushRubik::SetAnimationPlusValue(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v < AnimationPlusValue())
        return;
    StoreProgress(v);
    if (IsCrushed())
        return;
    // Strictly above the threshold: the threshold value itself is not enough.
    SetIsCrushed(AnimationPlusValue() > _crushvalue);
    // With the default threshold, progress 0.7 keeps the collider on, while 0.71 crushes the
    // object and turns it off.
    if (_collider)
        _collider->SetEnabled(!IsCrushed());
    // Reached once per break, because later calls return at the crushed check above. Listeners of
    // the crushed event have already run by now, while the intact look was still showing.
    if (IsCrushed())
        CrushObject();
}

void CrushRubik::CrushObject() {
    ShowBoom();
    if (engine::Animator* animator = AnimatorOrNull())
        animator->SetBool(Boom(), true);
}

void CrushRubik::ResetState() {
    // Stored directly, because SetAnimationPlusValue ignores a value below the current progress.
    StoreProgress(0);
    StopTracking();
    SetIsCrushed(false);
    // The collider is the touch trigger: left disabled, the object could never be crushed again.
    if (_collider)
        _collider->SetEnabled(true);
    ShowMono();
    if (engine::Animator* animator = AnimatorOrNull())
        animator->SetBool(Boom(), false);
}

} // namespace game
