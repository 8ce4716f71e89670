#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// A sideways view of pages the player swipes through, one page at a time
// (the shop's tabs). The pages are the children of `content`, laid side by
// side one view-width apart. A drag moves them with the finger; on release
// the view snaps to the next or previous page when the drag went far or fast
// enough, else back to the nearest one. The view needs a raycast target on
// its object (an image, or a plain Graphic) to catch drags that start
// between controls; drags that start on a page's controls reach it too.
//
// `OnSelectionChangeStarted` is raised with the target page whenever a snap
// begins (after a drag, or through GoToScreen/NextScreen/PreviousScreen),
// and CurrentPage() already reads the target then; `OnSelectionChangeEnded`
// when the pages come to rest.
class SnapScrollView : public Component,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // Page shown when the view starts.
    int startingPage = 0;
    // Seconds for most of a snap (exponential ease-out).
    float snapTime = 0.12f;
    // Share of a page width a drag must pass to turn the page.
    float swipeDistance = 0.2f;
    // Flick speed in canvas units per second that turns the page whatever the distance.
    float swipeSpeed = 1200;

    int CurrentPage() const { return _currentPage; }
    int pageCount() const;
    // Snaps to a page (clamped to the pages there are).
    void GoToScreen(int page);
    void NextScreen() { GoToScreen(_currentPage + 1); }
    void PreviousScreen() { GoToScreen(_currentPage - 1); }

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content);

    Event<int> OnSelectionChangeStarted;
    Event<int> OnSelectionChangeEnded;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    static void Describe(TypeBuilder<SnapScrollView>& b);

protected:
    void Awake() override;
    void Update() override;

private:
    float PageWidth() const;
    // Places the pages side by side; true when there is a content to scroll.
    bool LayoutPages();
    float ContentX() const;
    void SetContentX(float x);

    Ref<RectTransform> _content;
    int _currentPage = 0;
    bool _dragging = false;
    bool _settling = false;
    float _dragStartX = 0;
    float _dragStartTime = 0;
};

} // namespace engine
