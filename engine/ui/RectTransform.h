#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A rectangle in the parent's rectangle, in canvas units.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

// The layout of an interface element: where its rectangle sits in the
// parent's rectangle. Anchors (fractions of the parent, min and max corner)
// fix a reference point or stretch the element with its parent; `sizeDelta`
// is added to the anchored size; the pivot (a fraction of the element) is
// the point placed at `anchoredPosition` from the anchors and the centre of
// rotation and scale.
//
// It works with the object's Transform: the Transform's local position is
// the pivot's position in the parent's rectangle space, so tweens and code
// that move the Transform move the element, and `anchoredPosition` reads and
// writes the same place relative to the anchors. When the parent's rectangle
// changes size (a window resize), elements keep their anchored position.
class RectTransform : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(const Vec2& v);
    void SetAnchorMax(const Vec2& v);
    void SetPivot(const Vec2& v);
    void SetSizeDelta(const Vec2& v);
    // Both anchors at once (a stretch from min to max of the parent).
    void SetAnchors(const Vec2& min, const Vec2& max);

    // The pivot's offset from the anchors' reference point.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(const Vec2& position);

    // The element's rectangle in its own space (the pivot at the origin).
    // Kept until its own or an ancestor's anchors, pivot or size change, or
    // any element is made, woken or destroyed, or any parent changes: the
    // interface reads it many times a frame, up the whole chain each time.
    Rect rect() const;
    // Width and height in canvas units.
    Vec2 size() const { return rect().size(); }
    // Sets the size the anchors do not give (sizeDelta for point anchors).
    void SetSizeWithCurrentAnchors(const Vec2& size);
    // The rectangle of the parent element (zero-sized when the parent has none).
    Rect parentRect() const;

    // Corners in world space (screen pixels for a screen canvas): bottom-left,
    // top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 (&corners)[4]) const;
    // The screen point in this element's own space (canvas units from the pivot).
    Vec2 ScreenToLocal(const Vec2& screen) const;
    bool ContainsScreenPoint(const Vec2& screen) const { return rect().Contains(ScreenToLocal(screen)); }

    // Re-applies the anchors to the Transform after the parent's rectangle or
    // the anchors changed; adopts moves made through the Transform. The
    // interface calls it on every element before it reads the layout.
    void Sync() const;

    static void Describe(TypeBuilder<RectTransform>& b);

protected:
    void Awake() override;

private:
    // The anchors' reference point in the parent's space for a parent rectangle.
    Vec2 AnchorReference(const Rect& parent) const;
    const RectTransform* ParentRect() const;
    // Something any rectangle may depend on changed: every kept one is stale.
    static void LayoutChanged();
    // Sets one of this element's layout values, marking its rectangle and
    // its descendants' stale only when it is a change.
    void Change(Vec2& value, const Vec2& to);
    // Marks this rectangle and the rectangles below it stale. A stale
    // element's descendants are all stale (a rectangle is worked out only
    // after its parent's), so the walk stops at one already marked.
    void MarkRectStale();

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    // Authored value; after Awake the Transform holds the position.
    Vec2 _anchoredPosition{0, 0};

    mutable Vec2 _reference{0, 0};
    mutable Vec3 _written{0, 0, 0};
    mutable bool _synced = false;
    mutable const Transform* _parentTransform = nullptr;
    mutable Ref<RectTransform> _parent;
    // The rectangle as last worked out, and the layout and hierarchy versions it was worked out at.
    mutable Rect _rect;
    mutable std::uint64_t _rectLayout = 0;
    mutable std::uint64_t _rectHierarchy = 0;
    mutable bool _rectStale = true;
    // Set by a Canvas on its own rectangle: the root of a screen canvas.
    friend class Canvas;
    bool _canvasRoot = false;
};

} // namespace engine
