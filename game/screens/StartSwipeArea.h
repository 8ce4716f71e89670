#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

class GamePage;

// The game page's start area as a swipe sees it: the title face asks the
// player to swipe, so a drag that begins on the area starts play as soon as
// it moves (past the event system's drag threshold), and the rest of the
// same swipe rolls the wheel. The drag takes the press over, so its release
// is no tap; a tap still starts play on release, through the area's button.
// Lives beside that button on the start area.
class StartSwipeArea : public engine::Component, public engine::IDragHandler {
public:
    static void Describe(engine::TypeBuilder<StartSwipeArea>& type);

    // Every frame the drag moves; the page accepts the first start it can.
    void OnDrag(engine::PointerEventData& eventData) override;

    // Scene data: the page whose start the swipe accepts.
    GamePage* _gamePage = nullptr;
};

} // namespace game
