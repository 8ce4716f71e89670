#include "game/screens/StartSwipeArea.h"

#include "engine/assets/TypeBuilder.h"
#include "game/screens/GamePage.h"
#include "game/widgets/buttons/ButtonScript.h"

namespace game {

void StartSwipeArea::Describe(engine::TypeBuilder<StartSwipeArea>& type) {
    type.Field("_gamePage", &StartSwipeArea::_gamePage);
}

void StartSwipeArea::OnDrag(engine::PointerEventData&) {
    // A swipe is taken when a tap on the area would be: not while its
    // button is hidden or still appearing.
    const ButtonScript* button = GetComponent<ButtonScript>();
    if (!_gamePage || (button && (!button->enabled() || !button->IsEnabled())))
        return;
    _gamePage->OnStartGameClicked();
}

} // namespace game
