#include "game/shop/BigKeyIndicator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace game {

void BigKeyIndicator::Tint(const engine::Color& color) {
    if (!_image)
        return;
    // A tint still running would otherwise pull the icon back towards the old colour.
    _tint.Kill();
    if (IsAnimated)
        _tint = engine::Tweens::ToColor(*_image, color, _duration).SetTarget(*this);
    else
        _image->color = color;
}

void BigKeyIndicator::OnDestroy() {
    _tint.Kill();
}

void BigKeyIndicator::Describe(engine::TypeBuilder<BigKeyIndicator>& type) {
    type.template Inherit<KeyIndicator>()
        .Field("_duration", &BigKeyIndicator::_duration)
        .Field("_disableColor", &BigKeyIndicator::_disableColor)
        .Field("_enableColor", &BigKeyIndicator::_enableColor);
}

} // namespace game
