#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Helpers of the widgets that show a 3D preview (titles, the box, the newest
// reward) through a camera rendering into a texture.
struct PreviewCamera {
    // Switches an optional scene object on or off.
    static void SetActive(engine::GameObject* object, bool active);
    // Render textures are shared by name and sized by whoever asks first; the
    // preview camera asks before any page image can, so the preview keeps the
    // size the camera was given.
    static void PrepareTarget(engine::GameObject* cameraObject);
};

} // namespace game
