/*
 * Turns the image's settings into a single quad for the sink. Populate takes the rectangle from
 * the RectTransform, applies the fill, then picks the content in a fixed order: a render texture
 * first, then a sprite that has a texture, otherwise a plain generated shape. A render texture may
 * be given only by name, which renderTexture() resolves on demand.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {
// A radius no rectangle reaches: the shader clamps it to half the shorter side.
constexpr float ROUND = 1e6f;
} // namespace

void Image::Describe(TypeBuilder<Image>& b) {
    b.template Inherit<Graphic>()
        .Field("sprite", &Image::_sprite)
        .Field("renderTexture", &Image::_renderTextureName)
        .Field("shape", &Image::shape)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

std::shared_ptr<RenderTexture> Image::renderTexture() const {
    // Looked up on first use and then kept; while the lookup yields null, each later call tries
    // again.
    if (!_renderTexture && !_renderTextureName.empty())
        _renderTexture = RenderTexture::Get(_renderTextureName);
    return _renderTexture;
}

void Image::SetRenderTexture(std::shared_ptr<RenderTexture> texture) {
    _renderTexture = std::move(texture);
    // With the old name left in place, setting null would bring that texture back at the next
    // renderTexture() call.
    _renderTextureName.clear();
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(UiQuadSink& sink) {
    const RectTransform* rt = rectTransform();
    if (!rt)
        return;
    const Rect r = rt->rect();
    UiQuadSink::Quad q;
    q.min = r.min();
    q.max = r.max();
    q.color = color;
    q.shine = shine;
    if (type == ImageType::Filled) {
        // Describe exposes _fillAmount itself, so a loaded value can bypass the clamp in
        // SetFillAmount.
        const float amount = std::clamp(_fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f)
            return;
        // The + 1 keeps Horizontal, whose value is 0, from being sent as 0: the methods go out as
        // 1, 2 and 3.
        q.fill = Vec4(static_cast<float>(fillMethod) + 1, amount, static_cast<float>(fillOrigin),
                      fillClockwise ? 1.0f : 0.0f);
    }
    const float radius = shape == ImageShape::RoundedRect ? cornerRadius
                         : shape == ImageShape::Circle    ? ROUND
                                                          : 0.0f;
    const auto target = renderTexture();
    if (target) {
        q.kind = OverlayKind::Texture;
        q.texture = target.get();
        q.radius = radius;
    } else if (_sprite && _sprite->texture()) {
        q.kind = OverlayKind::Texture;
        q.texture = _sprite->texture().get();
        q.uv = _sprite->uv();
        q.radius = radius;
        // Both heights are divisors below. For a square sprite in a 200 by 100 rectangle, 2 > 1,
        // so half shrinks from (100, 50) to (50, 50).
        if (preserveAspect && _sprite->rect().w > 0 && r.height > 0) {
            // Shrink the longer side so the picture keeps its proportions, centred.
            const float spriteAspect = _sprite->rect().z / _sprite->rect().w;
            const float rectAspect = r.width / r.height;
            const Vec2 c = r.center();
            Vec2 half = r.size() * 0.5f;
            if (rectAspect > spriteAspect)
                half.x = half.y * spriteAspect;
            else
                half.y = half.x / spriteAspect;
            q.min = c - half;
            q.max = c + half;
        }
    } else {
        q.kind = shape == ImageShape::Circle ? OverlayKind::Ellipse : OverlayKind::RoundedRect;
        q.radius = shape == ImageShape::RoundedRect ? cornerRadius : 0.0f;
    }
    sink.Add(q);
}

} // namespace engine
