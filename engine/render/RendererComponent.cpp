#include "engine/render/RendererComponent.h"

#include "engine/core/ReserveCapacity.h"
#include "engine/core/Reset.h"
#include "engine/core/SlotList.h"

namespace engine {
namespace {
std::vector<RendererComponent*>& List() {
    static std::vector<RendererComponent*> list;
    return list;
}

// Renderers alive: the enabled list keeps room for all of them.
std::size_t g_alive = 0;

// Components disable themselves as the world is cleared; anything left is stale.
const ResetHook RESET{[] { List().clear(); }};
} // namespace

// The list grows when a renderer is made (loading, a pool filling up), so
// enabling one in the middle of play never allocates.
RendererComponent::RendererComponent(Kind kind) : _kind(kind) {
    ReserveCapacity(List(), ++g_alive);
}

RendererComponent::~RendererComponent() {
    --g_alive;
}

void RendererComponent::Describe(TypeBuilder<RendererComponent>& b) {
    b.Field("materials", &RendererComponent::_materials)
        .Field("layer", &RendererComponent::layer)
        .Field("sortingOrder", &RendererComponent::sortingOrder);
}

const std::vector<RendererComponent*>& RendererComponent::Active() {
    return List();
}

void RendererComponent::OnEnable() {
    JoinSlotList(List(), this, &RendererComponent::_activeIndex);
}

void RendererComponent::OnDisable() {
    LeaveSlotList(List(), this, &RendererComponent::_activeIndex);
}

void RendererComponent::SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    _materials.assign(materials.begin(), materials.end());
    _ownCopies = false;
}

std::shared_ptr<Material> RendererComponent::sharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty())
        _materials.push_back(std::move(material));
    else
        _materials.front() = std::move(material);
    _ownCopies = false;
}

void RendererComponent::MakeOwnCopies() {
    if (_ownCopies)
        return;
    for (auto& m : _materials)
        if (m)
            m = std::make_shared<Material>(*m);
    _ownCopies = true;
}

Material* RendererComponent::material() {
    MakeOwnCopies();
    return _materials.empty() ? nullptr : _materials.front().get();
}

const std::vector<std::shared_ptr<Material>>& RendererComponent::materials() {
    MakeOwnCopies();
    return _materials;
}

const Material* RendererComponent::MaterialForSlot(int slot) const {
    if (_materials.empty())
        return nullptr;
    const std::size_t i = std::min(static_cast<std::size_t>(std::max(slot, 0)), _materials.size() - 1);
    return _materials[i].get();
}

} // namespace engine
