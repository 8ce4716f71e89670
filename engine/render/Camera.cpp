/*
 * Keeps the list of enabled cameras and turns a camera's fields into the matrices and pixel
 * rectangles used for drawing and for mapping between screen and world. OnEnable and OnDisable
 * edit the list that main() and allCameras() read. The rest derives on demand from the fields and
 * the Transform, with targetTexture() the one cached result. pixelRect() is the base for the
 * others: aspect() divides its sides, projectionMatrix() needs that aspect, and the point
 * conversions use the rectangle again, so one change of target or `rect` reaches them all.
 */
#include "engine/render/Camera.h"

#include "engine/core/ReserveCapacity.h"
#include "engine/core/Reset.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
// Built on first call, so a camera constructed during static initialisation still finds a ready
// list.
std::vector<Camera*>& List() {
    static std::vector<Camera*> list;
    return list;
}

// Cameras alive: the enabled list keeps room for all of them.
std::size_t g_alive = 0;

const ResetHook RESET{[] { List().clear(); }};
} // namespace

// The list grows when a camera is made, so enabling one in the middle of
// play (a page's preview camera) never allocates.
Camera::Camera() {
    // Counts this camera before reserving, so the room covers it even while it is disabled.
    ReserveCapacity(List(), ++g_alive);
}

Camera::~Camera() {
    --g_alive;
}

void Camera::Describe(TypeBuilder<Camera>& b) {
    b.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("fogColor", &Camera::fogColor)
        .Field("fogStart", &Camera::fogStart)
        .Field("fogEnd", &Camera::fogEnd)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect)
        .Field("targetTexture", &Camera::_targetTextureName)
        .Field("targetTextureSize", &Camera::_targetTextureSize);
}

Camera* Camera::main() {
    for (Camera* c : List())
        if (c->GetGameObject().CompareTag("MainCamera"))
            return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return List();
}

void Camera::OnEnable() {
    List().push_back(this);
}

void Camera::OnDisable() {
    // Erasing closes the gap without reordering the rest, which keeps the enabling order that
    // main() and the frame builder's tie-break rely on.
    std::erase(List(), this);
}

std::shared_ptr<RenderTexture> Camera::targetTexture() const {
    // A named texture is looked up on the first call that needs it and then held here, which is
    // why the member is mutable.
    if (!_targetTexture && !_targetTextureName.empty())
        _targetTexture = RenderTexture::Get(_targetTextureName, static_cast<int>(_targetTextureSize.x),
                                            static_cast<int>(_targetTextureSize.y));
    return _targetTexture;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    _targetTexture = std::move(texture);
    // Without dropping the name, setting null would not last: the next targetTexture() would look
    // the named texture up again.
    _targetTextureName.clear();
}

Vec4 Camera::pixelRect() const {
    const auto target = targetTexture();
    const float w = static_cast<float>(target ? target->width() : Screen::width());
    const float h = static_cast<float>(target ? target->height() : Screen::height());
    const Vec4 r = glm::clamp(rect, Vec4(0), Vec4(1));
    // A rect of (0.5, 0, 0.5, 1) on an 800 by 600 target gives (400, 0, 400, 600). The one pixel
    // minimum keeps aspect() and the screen conversions from dividing by zero.
    return Vec4(r.x * w, r.y * h, std::max(r.z * w, 1.0f), std::max(r.w * h, 1.0f));
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().z);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().w);
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    return r.z / r.w;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The inverse of the camera's pose, without its scale.
    const Transform& t = GetTransform();
    // For a unit quaternion the conjugate is the inverse. The translation applies first, moving
    // the camera to the origin before the world is turned around it.
    return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * math::DEG2RAD;
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Far stays beyond near whatever the fields say, since the projection divides by their
    // difference.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect(), nearPlane, farPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
    const Vec4 clip = projectionMatrix() * view;
    // Points behind the camera mirror through it, as the projection does;
    // callers check z for that.
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec4 r = pixelRect();
    return Vec3(r.x + v.x * r.z, r.y + v.y * r.w, v.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Vec4 r = pixelRect();
    const Vec2 ndc((screen.x - r.x) / r.z * 2 - 1, (screen.y - r.y) / r.w * 2 - 1);
    const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * math::DEG2RAD * 0.5f);
    // Undoes the projection at the given depth: with a 60 degree field of view and z = 10, the top
    // edge lies 10 * tan(30°), about 5.77 units, above the view axis.
    const Vec3 view(ndc.x * screen.z * tanHalf * aspect(), ndc.y * screen.z * tanHalf, screen.z);
    const Transform& t = GetTransform();
    return t.position() + t.rotation() * view;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    Ray ray;
    ray.origin = ScreenToWorldPoint(Vec3(screen, nearClipPlane));
    // A second point one unit deeper on the same pixel gives a difference that is never zero, so
    // it can be normalised.
    const Vec3 far = ScreenToWorldPoint(Vec3(screen, nearClipPlane + 1.0f));
    ray.direction = glm::normalize(far - ray.origin);
    return ray;
}

} // namespace engine
