#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {
namespace {
// Counts elements made, woken and destroyed and canvas roots changed: any
// kept rectangle may depend on them (0: never kept).
std::uint64_t g_layoutVersion = 1;
} // namespace

void RectTransform::Change(Vec2& value, const Vec2& to) {
    if (value != to) {
        value = to;
        MarkRectStale();
    }
}

void RectTransform::MarkRectStale() {
    if (_rectStale)
        return;
    _rectStale = true;
    for (Transform* child : GetTransform().children())
        if (RectTransform* rect = child->GetGameObject().GetComponent<RectTransform>())
            rect->MarkRectStale();
}

// An element coming or going changes the parent rectangle its children see.
RectTransform::RectTransform() {
    LayoutChanged();
}

RectTransform::~RectTransform() {
    LayoutChanged();
}

void RectTransform::LayoutChanged() {
    ++g_layoutVersion;
}

void RectTransform::Describe(TypeBuilder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition);
}

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().parent();
    if (parent != _parentTransform || (parent && !_parent)) {
        _parentTransform = parent;
        _parent =
            Ref<RectTransform>(parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr);
    }
    return _parent.Get();
}

Rect RectTransform::parentRect() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->rect() : Rect{};
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    // With split anchors the reference point sits between them where the pivot is.
    const Vec2 anchor = glm::mix(_anchorMin, _anchorMax, _pivot);
    return parent.min() + anchor * parent.size();
}

Rect RectTransform::rect() const {
    const std::uint64_t hierarchy = Transform::hierarchyVersion();
    if (!_rectStale && _rectLayout == g_layoutVersion && _rectHierarchy == hierarchy)
        return _rect;
    const Rect parent = _canvasRoot ? Rect{} : parentRect();
    const Vec2 size = (_anchorMax - _anchorMin) * parent.size() + _sizeDelta;
    _rect = Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    _rectLayout = g_layoutVersion;
    _rectHierarchy = hierarchy;
    _rectStale = false;
    return _rect;
}

void RectTransform::Awake() {
    // The fields were written by scene data since the element was made.
    LayoutChanged();
    _reference = AnchorReference(parentRect());
    Transform& t = GetTransform();
    const Vec3 p = t.localPosition();
    t.SetLocalPosition(Vec3(_reference + _anchoredPosition, p.z));
    _synced = true;
}

void RectTransform::Sync() const {
    if (_canvasRoot)
        return;
    Transform& t = GetTransform();
    Vec3 p = t.localPosition();
    if (!_synced) {
        // Not awake yet (inactive object): its authored position stands.
        _reference = AnchorReference(parentRect());
        t.SetLocalPosition(Vec3(_reference + _anchoredPosition, p.z));
        _synced = true;
        return;
    }
    // Moves made through the Transform since the last sync are kept as the
    // anchored position; then the anchors' current reference point is applied.
    const Vec2 anchored = Vec2(p) - _reference;
    const Vec2 reference = AnchorReference(parentRect());
    if (reference != _reference) {
        p.x = reference.x + anchored.x;
        p.y = reference.y + anchored.y;
        t.SetLocalPosition(p);
        _reference = reference;
    }
    // Mirrors the live value, so a clone of this element starts where it is.
    const_cast<RectTransform*>(this)->_anchoredPosition = anchored;
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return Vec2(GetTransform().localPosition()) - _reference;
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
    Sync();
    Transform& t = GetTransform();
    t.SetLocalPosition(Vec3(_reference + position, t.localPosition().z));
    _anchoredPosition = position;
}

void RectTransform::SetAnchorMin(const Vec2& v) {
    Sync();
    Change(_anchorMin, v);
    Sync();
}

void RectTransform::SetAnchorMax(const Vec2& v) {
    Sync();
    Change(_anchorMax, v);
    Sync();
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    Sync();
    Change(_anchorMin, min);
    Change(_anchorMax, max);
    Sync();
}

void RectTransform::SetPivot(const Vec2& v) {
    Sync();
    Change(_pivot, v);
    Sync();
}

void RectTransform::SetSizeDelta(const Vec2& v) {
    Sync();
    Change(_sizeDelta, v);
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(const Vec2& size) {
    const Rect parent = parentRect();
    SetSizeDelta(size - (_anchorMax - _anchorMin) * parent.size());
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const {
    Sync();
    const Rect r = rect();
    const glm::mat4 m = GetTransform().localToWorldMatrix();
    corners[0] = Vec3(m * Vec4(r.x, r.y, 0, 1));
    corners[1] = Vec3(m * Vec4(r.x, r.y + r.height, 0, 1));
    corners[2] = Vec3(m * Vec4(r.x + r.width, r.y + r.height, 0, 1));
    corners[3] = Vec3(m * Vec4(r.x + r.width, r.y, 0, 1));
}

Vec2 RectTransform::ScreenToLocal(const Vec2& screen) const {
    Sync();
    const glm::mat4 m = GetTransform().localToWorldMatrix();
    // Screen canvases lie in the z = 0 plane; solve the 2D part of the matrix.
    const glm::mat2 linear{Vec2(m[0]), Vec2(m[1])};
    if (std::abs(glm::determinant(linear)) < 1e-12f)
        return Vec2(1e9f); // scaled to nothing: no point is inside
    return glm::inverse(linear) * (screen - Vec2(m[3]));
}

} // namespace engine
