#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// Collects the quads of one interface element and places them on the
// screen: quads come in the element's own space (canvas units, the pivot at
// the origin) and leave in screen pixels through the element's transform,
// with the opacity of its canvas groups applied.
class UiQuadSink {
public:
    struct Quad {
        Vec2 min{0};
        Vec2 max{0};
        Vec4 uv{0, 0, 1, 1}; // min u, min v, max u, max v
        Color color{1};
        OverlayKind kind = OverlayKind::RoundedRect;
        float radius = 0; // corner radius in canvas units
        const Texture* texture = nullptr;
        Vec4 fill{0};  // method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin, clockwise
        Vec4 shine{0}; // position, width, strength, softness
        // Moves the quad to whole screen pixels (text stays sharp).
        bool snap = false;
        // The rectangle the fill and shine are measured in (defaults to the quad).
        bool hasFrame = false;
        Vec2 frameMin{0};
        Vec2 frameMax{0};
    };

    UiQuadSink(OverlayList& out, const glm::mat4& toScreen, float alpha, float canvasScale);

    void Add(const Quad& quad);
    // Pixels per canvas unit of the canvas (without the element's own scale):
    // the size text is rasterised at.
    float canvasScale() const { return _canvasScale; }

private:
    OverlayList* _out;
    glm::mat4 _toScreen;
    float _alpha;
    float _canvasScale;
    float _pixelsPerUnit;
};

// Base of everything the interface draws (images, text labels) and of
// invisible tap areas: a colour, whether pointers can hit it, and the quads
// it adds to the frame. The element's rectangle comes from the RectTransform
// on its object. A plain Graphic draws nothing but can still be hit.
class Graphic : public Component {
public:
    Graphic();
    ~Graphic() override;

    Color color{1, 1, 1, 1};
    // Whether pointer events can hit this element.
    bool raycastTarget = true;
    // Set every frame by a ShineEffect on the same object: position 0 to 1,
    // width, strength, softness (strength 0: no shine).
    Vec4 shine{0};

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this element's object.
    Canvas* canvas() const;

    // Adds this element's quads; the default draws nothing.
    virtual void Populate(UiQuadSink& sink);
    // True when the screen point hits this element (its rectangle by default).
    virtual bool Raycast(const Vec2& screen) const;

    static void Describe(TypeBuilder<Graphic>& b);

protected:
    void OnEnable() override;

private:
    friend class UiSystem;

    mutable Ref<RectTransform> _rect;
    // The last frame the interface's walk found this element taking pointers,
    // and the unscaled time it began to without a break (UiSystem keeps both).
    std::int64_t _takingFrame = -2;
    float _takingSince = 0;
};

} // namespace engine
