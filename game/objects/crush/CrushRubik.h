#pragma once

#include "game/objects/crush/Crush.h"

#include <vector>

namespace engine {
class Collider2D;
class RendererComponent;
} // namespace engine

namespace game {

// A crushable that breaks rather than squashes: an intact look until the
// progress passes a threshold, then a broken look, the animator bool "Boom"
// and its trigger collider switched off so the wheel rolls on.
class CrushRubik : public Crush {
public:
    static void Describe(engine::TypeBuilder<CrushRubik>& type);

    void SetAnimationPlusValue(float value) override;
    void ResetState() override;
    // The switch to the broken look.
    virtual void CrushObject();

    void SetLooks(std::vector<engine::RendererComponent*> mono, std::vector<engine::RendererComponent*> boom);
    void SetCollider(engine::Collider2D* collider) { _collider = collider; }
    void SetCrushValue(float value) { _crushvalue = value; }
    float CrushValue() const { return _crushvalue; }

    // Id of the animator bool "Boom".
    static int Boom();

protected:
    void OnCreated() override;
    void ShowMono();
    void ShowBoom();

private:
    std::vector<engine::RendererComponent*> _mono;
    std::vector<engine::RendererComponent*> _boom;
    engine::Collider2D* _collider = nullptr;
    float _crushvalue = 0.7f;
};

} // namespace game
