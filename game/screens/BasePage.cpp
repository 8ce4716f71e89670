#include "game/screens/BasePage.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace game {

void BasePage::Init() {
    _canvas = GetComponent<engine::Canvas>();
    SetPageState(_pageState);
}

void BasePage::SetPageState(PageState state) {
    _pageState = state;
    if (state == PageState::Close)
        CloseAnimation();
    else if (_canvas)
        _canvas->SetEnabled(true);
}

void BasePage::CloseAnimation() {
    Close();
}

void BasePage::Close() {
    if (_canvas)
        _canvas->SetEnabled(false);
    // A copy: the callback opens the next page, which may request another
    // switch and overwrite this very callback while it runs.
    if (auto callback = OnCompliteCloseAnimation)
        callback();
}

void BasePage::Describe(engine::TypeBuilder<BasePage>& type) {
    type.Field("_pageState", &BasePage::_pageState);
}

} // namespace game
