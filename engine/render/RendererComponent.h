#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Base of every component that draws something in the 3D view (mesh,
// skinned mesh and sprite renderers). Its enabled flag shows or hides what it
// draws; it draws only while its object is active. It holds the materials of
// its slots: shared ones by default, or copies of its own once `material()`
// or `materials()` is asked for (changing those affects this renderer only).
class RendererComponent : public Component {
public:
    // What a renderer draws, so the frame builder sorts renderers without casts.
    enum class Kind : std::uint8_t { Mesh, SkinnedMesh, Sprite, Particles };

    explicit RendererComponent(Kind kind);
    ~RendererComponent() override;
    Kind kind() const { return _kind; }

    // The shared materials, one per sub-mesh slot.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    // Copied into the renderer's own list, which keeps its room.
    void SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    // Room for this many slots, for a renderer whose model changes in play.
    void ReserveMaterialSlots(std::size_t count) { _materials.reserve(count); }
    // The first shared material (null when there is none).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on first use.
    // Null when the renderer has no material.
    Material* material();
    // Own copies of every material, made on first use.
    const std::vector<std::shared_ptr<Material>>& materials();
    // The material drawn in a slot: the slot's own, else the last one given
    // (so one material covers every slot), else null.
    const Material* MaterialForSlot(int slot) const;

    // Culling layer (0 to 31); a camera draws the layers of its culling mask.
    int layer = 0;
    // Drawing order; higher draws later: on top among blended objects, and
    // after the other opaque ones (for a large backdrop that most things cover).
    int sortingOrder = 0;

    // Every renderer that is enabled and active now, in no particular order.
    static const std::vector<RendererComponent*>& Active();

    static void Describe(TypeBuilder<RendererComponent>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<std::shared_ptr<Material>> _materials;

private:
    void MakeOwnCopies();

    Kind _kind;
    bool _ownCopies = false;
    std::size_t _activeIndex = SIZE_MAX;
};

} // namespace engine
