#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a camera does to its target before it draws.
enum class CameraClearFlags {
    SolidColor, // fill with the background colour and clear depth
    Depth,      // keep the colour drawn so far, clear depth (a camera drawn on top)
    Nothing,    // keep both
};

// A ray from a screen point into the world.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective camera looking along its object's forward (+z) axis. Screen
// cameras draw onto the screen in order of `depth`; a camera with a target
// texture draws into that texture instead (3D previews shown by the
// interface), before the screen cameras. Fog blends what is far away into
// `fogColor` between `fogStart` and `fogEnd` (no fog when fogEnd <= fogStart).
//
// Screen points are pixels with y growing upwards from the bottom-left, the
// same as pointer positions of the input module; their z is the distance in
// world units in front of the camera.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    Color fogColor{0.7f, 0.8f, 0.95f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    // Order among screen cameras: lower draws first.
    float depth = 0.0f;
    // Layers drawn: bit n set draws renderers of layer n.
    int cullingMask = -1;
    // Part of the target used, normalised: x, y, width, height.
    Vec4 rect{0, 0, 1, 1};

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // The render texture drawn into, or null for the screen. Scene data names
    // it (shared by name, see RenderTexture::Get) with its size.
    std::shared_ptr<RenderTexture> targetTexture() const;
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

    // Offset and size in pixels of the camera's rectangle on its target.
    Vec4 pixelRect() const;
    // Size in pixels of the part of the target this camera draws.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    // World point → screen pixels (z = distance in front of the camera).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // Screen pixels and a distance in front of the camera → world point.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // World point → viewport coordinates: 0 to 1 across the camera's rectangle.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // The ray from the camera through a screen point.
    Ray ScreenPointToRay(const Vec2& screen) const;

    static void Describe(TypeBuilder<Camera>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _targetTextureName;
    Vec2 _targetTextureSize{512, 512};
    mutable std::shared_ptr<RenderTexture> _targetTexture;
};

template <> struct EnumTable<CameraClearFlags> {
    static constexpr EnumEntry<CameraClearFlags> entries[] = {{CameraClearFlags::SolidColor, "SolidColor"},
                                                              {CameraClearFlags::Depth, "Depth"},
                                                              {CameraClearFlags::Nothing, "Nothing"}};
};

} // namespace engine
