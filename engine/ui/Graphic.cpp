/*
 * Places the quads of interface elements on the screen and gives those elements their default
 * behaviour. UiQuadSink::Add fades a quad, transforms its corners and packs its shape into four
 * vertices for the OverlayList. Graphic finds its rectangle and canvas, answers hits and reports
 * to UiSystem when built and when enabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
std::size_t g_alive = 0;
} // namespace

// The count includes this graphic and the destructor lowers it, so it is the number alive now, not
// the total ever built.
Graphic::Graphic() {
    UiSystem::RoomForGraphics(++g_alive);
}

Graphic::~Graphic() {
    --g_alive;
}

UiQuadSink::UiQuadSink(OverlayList& out, const glm::mat4& toScreen, float alpha, float canvasScale)
    : _out(&out), _toScreen(toScreen), _alpha(alpha), _canvasScale(canvasScale) {
    // Shapes are measured in screen pixels so their edges stay one pixel soft.
    const float sx = glm::length(Vec3(toScreen[0]));
    const float sy = glm::length(Vec3(toScreen[1]));
    // The geometric mean serves both axes: scales of 2 and 8 give 4.
    _pixelsPerUnit = std::sqrt(std::max(sx * sy, 0.0f));
}

void UiQuadSink::Add(const Quad& q) {
    Color colour = q.color;
    colour.a *= _alpha;
    if (colour.a <= 0.0f)
        return;
    const std::uint32_t packed = PackColor(colour);
    const Vec2 frameMin = q.hasFrame ? q.frameMin : q.min;
    const Vec2 frameMax = q.hasFrame ? q.frameMax : q.max;
    const Vec2 centre = (frameMin + frameMax) * 0.5f;
    const Vec2 halfSize = (frameMax - frameMin) * 0.5f * _pixelsPerUnit;
    const Vec4 shape(halfSize, q.radius * _pixelsPerUnit, static_cast<float>(q.kind));
    const Vec2 corners[4] = {{q.min.x, q.min.y}, {q.max.x, q.min.y}, {q.max.x, q.max.y}, {q.min.x, q.max.y}};
    const Vec2 uvs[4] = {{q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}, {q.uv.x, q.uv.w}};
    OverlayVertex v[4];
    Vec2 nudge(0);
    // One shift for all four corners keeps the size: a first corner at (10.3, 20.6) moves
    // everything by (-0.3, 0.4).
    if (q.snap) {
        const Vec2 first = Vec2(_toScreen * Vec4(corners[0], 0, 1));
        nudge = glm::round(first) - first;
    }
    for (int i = 0; i < 4; ++i) {
        v[i].position = Vec2(_toScreen * Vec4(corners[i], 0, 1)) + nudge;
        v[i].uv = uvs[i];
        v[i].color = packed;
        // Measured from the frame's centre, not the quad's, so a partly filled quad keeps the
        // shape of its whole frame.
        v[i].local = (corners[i] - centre) * _pixelsPerUnit;
        v[i].shape = shape;
        v[i].fill = q.fill;
        v[i].shine = q.shine;
    }
    const bool needsTexture = q.kind == OverlayKind::Texture || q.kind == OverlayKind::Glyph;
    _out->AddQuad(q.texture, needsTexture, v);
}

void Graphic::Describe(TypeBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// An empty result is not kept: the look-up repeats until a RectTransform is found.
RectTransform* Graphic::rectTransform() const {
    if (!_rect)
        _rect = Ref<RectTransform>(GetComponent<RectTransform>());
    return _rect.Get();
}

// A disabled canvas is passed over and the walk goes on upwards.
Canvas* Graphic::canvas() const {
    for (const Transform* t = &GetTransform(); t; t = t->parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->enabled())
            return c;
    return nullptr;
}

void Graphic::Populate(UiQuadSink&) {}

// Without a RectTransform nothing is hit.
bool Graphic::Raycast(const Vec2& screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

void Graphic::OnEnable() {
    UiSystem::EnsureRunning();
}

} // namespace engine
