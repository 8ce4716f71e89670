/*
 * Keeps the list of enabled canvases and fits each root canvas to the screen. FitToScreen turns
 * the screen size into a scale and a size in canvas units, then writes them to the rectangle and
 * the transform; Awake runs it once after making sure a RectTransform exists. Whether a canvas is
 * a root is worked out by walking the transform parents on every call, so reparenting takes effect
 * without any bookkeeping.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ReserveCapacity.h"
#include "engine/core/Reset.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<Canvas*>& List() {
    static std::vector<Canvas*> list;
    return list;
}

std::uint64_t g_serial = 0;
// Counts constructed canvases, enabled or not. The reset leaves it alone because each destructor
// still subtracts one, and an unsigned count zeroed early would wrap.
std::size_t g_alive = 0;

const ResetHook RESET{[] {
    List().clear();
    g_serial = 0;
}};
} // namespace

// The enabled list and the interface walk get room for every canvas as it
// is made, so enabling one in the middle of play never grows them.
Canvas::Canvas() {
    ReserveCapacity(List(), ++g_alive);
    UiSystem::RoomForCanvases(g_alive);
}

Canvas::~Canvas() {
    --g_alive;
}

void Canvas::Describe(TypeBuilder<Canvas>& b) {
    b.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

const std::vector<Canvas*>& Canvas::All() {
    return List();
}

float Canvas::scaleFactor() const {
    if (isRootCanvas())
        return _scaleFactor;
    // The cast is needed because RootCanvas is non-const; the walk itself modifies nothing.
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    return root ? root->_scaleFactor : _scaleFactor;
}

// Starts at the parent, so a canvas never finds itself, and does not test whether the canvas found
// is enabled.
Canvas* Canvas::ParentCanvas() const {
    for (Transform* t = GetTransform().parent(); t; t = t->parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>())
            return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::SortingCanvas() {
    for (Canvas* c = this; c; c = c->ParentCanvas())
        if (c->overrideSorting || c->isRootCanvas())
            return c;
    return this;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas())
        root = parent;
    return root;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>())
        GetGameObject().AddComponent<RectTransform>();
    FitToScreen();
}

void Canvas::OnEnable() {
    // Enabling again takes a new serial and a place at the back, so list order and serial order
    // agree.
    _serial = ++g_serial;
    List().push_back(this);
    UiSystem::EnsureRunning();
}

void Canvas::OnDisable() {
    std::erase(List(), this);
}

// For reference 1080x1920 on a 1920x1080 screen the ratios are 1.778 and 0.5625: Expand gives
// 0.5625, Shrink 1.778, and a match of 0.5 gives 1.
float Canvas::ScaleFactorFor(const Vec2& screen, const Vec2& reference, CanvasScaleMode mode, float match) {
    const Vec2 ratio = screen / glm::max(reference, Vec2(1));
    float scale = 1;
    switch (mode) {
    case CanvasScaleMode::Expand:
        scale = std::min(ratio.x, ratio.y);
        break;
    case CanvasScaleMode::Shrink:
        scale = std::max(ratio.x, ratio.y);
        break;
    case CanvasScaleMode::MatchWidthOrHeight: {
        // Blend in log space, so that matching halfway treats growth and shrink alike.
        const float m = std::clamp(match, 0.0f, 1.0f);
        scale = std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), m));
        break;
    }
    }
    // The floor keeps FitToScreen from dividing by zero, for instance when Expand meets a screen
    // of zero width.
    return std::max(scale, 1e-4f);
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) {
        // A canvas moved under another one lays out like any element again.
        if (RectTransform* rt = GetComponent<RectTransform>(); rt && rt->_canvasRoot) {
            // Testing the flag first means the layout is invalidated once per move, not on every
            // call.
            rt->_canvasRoot = false;
            RectTransform::LayoutChanged();
        }
        return;
    }
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    _scaleFactor = ScaleFactorFor(screen, referenceResolution, scaleMode, matchWidthOrHeight);
    _size = screen / _scaleFactor;
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        // Written only when they differ: a change makes every kept rectangle stale.
        if (!rt->_canvasRoot || rt->_anchorMin != Vec2(0) || rt->_anchorMax != Vec2(0) ||
            rt->_pivot != Vec2(0.5f) || rt->_sizeDelta != _size) {
            rt->_canvasRoot = true;
            rt->_anchorMin = rt->_anchorMax = Vec2(0);
            rt->_pivot = Vec2(0.5f);
            rt->_sizeDelta = _size;
            RectTransform::LayoutChanged();
        }
        // Centred on the screen, unrotated, one unit `scaleFactor` pixels in
        // world space, whatever plain objects the canvas sits under.
        Transform& t = GetTransform();
        // The pivot is the middle, so this is half the screen: (960, 540) at 1920x1080.
        const Vec3 position(screen * 0.5f, 0);
        Vec3 localScale(_scaleFactor);
        Quat rotation(1, 0, 0, 0);
        if (const Transform* parent = t.parent()) {
            const Vec3 parentScale = parent->lossyScale();
            // Divides out the parent's scale: factor 0.5 under a parent scaled by 2 gives 0.25
            // locally. An axis scaled to almost nothing is left undivided.
            for (int i = 0; i < 3; ++i)
                if (std::abs(parentScale[i]) > 1e-8f)
                    localScale[i] /= parentScale[i];
            rotation = glm::inverse(parent->rotation());
        }
        if (t.localScale() != localScale)
            t.SetLocalScale(localScale);
        if (t.localRotation() != rotation)
            t.SetLocalRotation(rotation);
        // Compared with a tolerance, since a world position under scaled or rotated parents can
        // come back slightly rounded.
        if (glm::distance(t.position(), position) > 1e-4f)
            t.SetPosition(position);
    }
}

} // namespace engine
