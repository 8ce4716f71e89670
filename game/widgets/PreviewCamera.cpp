/*
 * Small helpers that let preview widgets leave their scene objects unset.
 */
#include "game/widgets/PreviewCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace game {

void PreviewCamera::SetActive(engine::GameObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

void PreviewCamera::PrepareTarget(engine::GameObject* cameraObject) {
    // Called for its side effect, so the result is dropped; an object without a camera is skipped.
    if (auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr)
        camera->targetTexture();
}

} // namespace game
