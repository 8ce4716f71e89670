/*
 * Draws the two key states as two sprites. The base class calls EnableState or DisableState, both
 * end in Swap, and Swap either sets the sprite at once or runs a short sequence.
 */
#include "game/shop/SmallKeyIndicator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace game {

void SmallKeyIndicator::Swap(const std::shared_ptr<const engine::Sprite>& sprite) {
    // Stops a swap still under way, whose callback could otherwise put the older sprite over the
    // new one.
    _shake.Kill();
    if (!_image)
        return;
    if (!IsAnimated) {
        _image->SetSprite(sprite);
        return;
    }
    engine::Transform& icon = _image->GetTransform();
    // With _duration 0.05 the sprite changes after 0.05 s, at scale 0, and the icon is full size
    // again after 0.1 s.
    _shake = engine::Sequence::Create()
                 .Append(engine::Tweens::Scale(icon, 0.0f, _duration))
                 .AppendCallback([this, sprite] { _image->SetSprite(sprite); })
                 .Append(engine::Tweens::Scale(icon, 1.0f, _duration))
                 .SetTarget(*this);
}

void SmallKeyIndicator::OnDestroy() {
    _shake.Kill();
}

void SmallKeyIndicator::Describe(engine::TypeBuilder<SmallKeyIndicator>& type) {
    type.template Inherit<KeyIndicator>()
        .Field("_duration", &SmallKeyIndicator::_duration)
        .Field("_disableSprite", &SmallKeyIndicator::_disableSprite)
        .Field("_enableSprite", &SmallKeyIndicator::_enableSprite);
}

} // namespace game
