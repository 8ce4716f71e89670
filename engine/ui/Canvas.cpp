#include "engine/ui/Canvas.h"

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

const ResetHook RESET{[] {
    List().clear();
    g_serial = 0;
}};
} // namespace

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
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    return root ? root->_scaleFactor : _scaleFactor;
}

bool Canvas::isRootCanvas() const {
    return GetTransform().parent() == nullptr;
}

Canvas* Canvas::SortingCanvas() {
    for (Transform* t = &GetTransform(); t; t = t->parent()) {
        Canvas* c = t->GetGameObject().GetComponent<Canvas>();
        if (c && (c->overrideSorting || !t->parent()))
            return c;
    }
    return this;
}

Canvas* Canvas::RootCanvas() {
    Transform* t = &GetTransform();
    while (t->parent())
        t = t->parent();
    return t->GetGameObject().GetComponent<Canvas>();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>())
        GetGameObject().AddComponent<RectTransform>();
    FitToScreen();
}

void Canvas::OnEnable() {
    _serial = ++g_serial;
    List().push_back(this);
    UiSystem::EnsureRunning();
}

void Canvas::OnDisable() {
    std::erase(List(), this);
}

void Canvas::FitToScreen() {
    if (!isRootCanvas())
        return;
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Vec2 reference = glm::max(referenceResolution, Vec2(1));
    const Vec2 ratio = screen / reference;
    float scale = 1;
    switch (scaleMode) {
    case CanvasScaleMode::Expand:
        scale = std::min(ratio.x, ratio.y);
        break;
    case CanvasScaleMode::Shrink:
        scale = std::max(ratio.x, ratio.y);
        break;
    case CanvasScaleMode::MatchWidthOrHeight: {
        // Blend in log space, so that matching halfway treats growth and shrink alike.
        const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        scale = std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), m));
        break;
    }
    }
    _scaleFactor = std::max(scale, 1e-4f);
    _size = screen / _scaleFactor;
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        rt->_canvasRoot = true;
        rt->_anchorMin = rt->_anchorMax = Vec2(0);
        rt->_pivot = Vec2(0.5f);
        rt->_sizeDelta = _size;
        Transform& t = GetTransform();
        const Vec3 position(screen * 0.5f, 0);
        if (t.localPosition() != position)
            t.SetLocalPosition(position);
        if (t.localScale() != Vec3(_scaleFactor))
            t.SetLocalScale(Vec3(_scaleFactor));
        if (t.localRotation() != Quat(1, 0, 0, 0))
            t.SetLocalRotation(Quat(1, 0, 0, 0));
    }
}

} // namespace engine
