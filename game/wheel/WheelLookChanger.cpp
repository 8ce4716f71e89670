/*
 * Puts a catalogue look on the model by swapping the shared mesh and materials of the object's two
 * render components. The look comes either from a fixed number in the scene data or from the
 * garage's selection, in which case a subscription repeats the change with every new choice.
 */
#include "game/wheel/WheelLookChanger.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/progress/WheelGarage.h"

#include <string>
#include <vector>

namespace game {

void WheelLookChanger::Describe(engine::TypeBuilder<WheelLookChanger>& type) {
    type.Field("_look", &WheelLookChanger::_look);
}

void WheelLookChanger::Awake() {
    _meshFilter = GetComponent<engine::MeshFilter>();
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!_meshFilter || !_meshRenderer)
        engine::Log::ErrorF("{}: a wheel look needs a MeshFilter and a MeshRenderer on the same object",
                            GetGameObject().name());
    if (_look == SELECTED) {
        _selectedChanged = engine::Connect(WheelGarage::SelectedChanged, [this](int look) { Wear(look); });
        // The event only reports later changes, so the current selection is fetched once here.
        Wear(WheelGarage::Selected());
    } else {
        Wear(_look);
    }
}

void WheelLookChanger::OnDestroy() {
    _selectedChanged.Disconnect();
}

void WheelLookChanger::Wear(int look) {
    // A look already worn costs no loading. The same test covers an object lacking either render
    // component, which Awake has logged.
    if (look == _worn || !_meshFilter || !_meshRenderer)
        return;
    if (!WheelLooks::IsLook(look)) {
        engine::Log::ErrorF("{}: wheel look {} is not in the catalogue", GetGameObject().name(), look);
        return;
    }
    const WheelLook& wanted = WheelLooks::Get(look);
    // Everything is found first, so a missing file never leaves half a look.
    auto mesh = engine::Resources::Load<engine::Mesh>(std::string(wanted.Mesh));
    if (!mesh) {
        engine::Log::ErrorF("{}: wheel mesh \"{}\" not found; the look stays", GetGameObject().name(),
                            wanted.Mesh);
        return;
    }
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (std::string_view path : wanted.Materials) {
        materials.push_back(engine::Material::Load(std::string(path)));
        if (!materials.back()) {
            engine::Log::ErrorF("{}: wheel material \"{}\" not found; the look stays", GetGameObject().name(),
                                path);
            return;
        }
    }
    _meshFilter->SetSharedMesh(std::move(mesh));
    _meshRenderer->SetSharedMaterials(std::move(materials));
    // Recorded only after both parts are in place, so a look that failed to load can be asked for
    // again.
    _worn = look;
}

} // namespace game
