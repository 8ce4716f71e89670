#pragma once

#include "engine/core/EnumTable.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

// What an Image shows when it has no sprite (and how a sprite is clipped).
enum class ImageShape {
    Rectangle,
    RoundedRect, // corners of `cornerRadius` canvas units
    Circle,      // an ellipse filling the rectangle (a circle when square)
};

enum class ImageType {
    Simple, // the whole picture
    Filled, // only `fillAmount` of it, cut by `fillMethod`
};

enum class FillMethod {
    Horizontal, // origin 0 = from the left, 1 = from the right
    Vertical,   // origin 0 = from the bottom, 1 = from the top
    Radial360,  // origin 0 = bottom, 1 = right, 2 = top, 3 = left; clockwise or not
};

// An interface picture: a sprite, a render texture (3D previews) or a
// generated shape, tinted by `color`, optionally filled by a fraction
// (progress bars, countdown rings). Its rectangle is the RectTransform's.
// In templates the image type is the field "imageType" ("type" names the
// component).
class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    // A render texture shown instead of the sprite (by name, see RenderTexture::Get).
    std::shared_ptr<RenderTexture> renderTexture() const;
    void SetRenderTexture(std::shared_ptr<RenderTexture> texture);

    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keeps the sprite's proportions inside the rectangle.
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    void Populate(UiQuadSink& sink) override;

    static void Describe(TypeBuilder<Image>& b);

private:
    std::shared_ptr<const Sprite> _sprite;
    std::string _renderTextureName;
    mutable std::shared_ptr<RenderTexture> _renderTexture;
    float _fillAmount = 1;
};

template <> struct EnumTable<ImageShape> {
    static constexpr EnumEntry<ImageShape> entries[] = {{ImageShape::Rectangle, "Rectangle"},
                                                        {ImageShape::RoundedRect, "RoundedRect"},
                                                        {ImageShape::Circle, "Circle"}};
};
template <> struct EnumTable<ImageType> {
    static constexpr EnumEntry<ImageType> entries[] = {{ImageType::Simple, "Simple"},
                                                       {ImageType::Filled, "Filled"}};
};
template <> struct EnumTable<FillMethod> {
    static constexpr EnumEntry<FillMethod> entries[] = {{FillMethod::Horizontal, "Horizontal"},
                                                        {FillMethod::Vertical, "Vertical"},
                                                        {FillMethod::Radial360, "Radial360"}};
};

} // namespace engine
