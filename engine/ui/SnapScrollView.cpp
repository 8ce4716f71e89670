/*
 * Shows a page by shifting the pages' parent: page n is in view when the content's x is minus n
 * page widths, so with 800-unit pages page 2 rests at -1600. A drag adds pointer movement straight
 * to that x, its release picks a page for GoToScreen, and Update eases x there. Starting a drag
 * clears the settling flag, so the two never move the content together.
 */
#include "engine/ui/SnapScrollView.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Where page PAGE starts along the content; page counts are small, exact as floats.
float PageX(int page, float width) {
    return static_cast<float>(page) * width;
}
} // namespace

void SnapScrollView::Describe(TypeBuilder<SnapScrollView>& b) {
    b.Field("content", &SnapScrollView::_content)
        .Field("startingPage", &SnapScrollView::startingPage)
        .Field("snapTime", &SnapScrollView::snapTime)
        .Field("swipeDistance", &SnapScrollView::swipeDistance)
        .Field("swipeSpeed", &SnapScrollView::swipeSpeed);
}

void SnapScrollView::SetContent(RectTransform* content) {
    _content = Ref<RectTransform>(content);
    LayoutPages();
    SetContentX(-PageX(_currentPage, PageWidth()));
}

int SnapScrollView::pageCount() const {
    const RectTransform* c = _content.Get();
    return c ? c->GetTransform().childCount() : 0;
}

// Never below 1, because OnEndDrag divides by it to turn positions into page numbers.
float SnapScrollView::PageWidth() const {
    const RectTransform* view = GetComponent<RectTransform>();
    return view ? std::max(view->rect().width, 1.0f) : 1.0f;
}

bool SnapScrollView::LayoutPages() {
    RectTransform* c = _content.Get();
    if (!c)
        return false;
    const float width = PageWidth();
    Transform& t = c->GetTransform();
    // The slot follows the child index, so a child without a RectTransform leaves a gap.
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* page = t.GetChild(i)->GetGameObject().GetComponent<RectTransform>()) {
            const Vec2 p = page->anchoredPosition();
            if (p.x != PageX(i, width))
                page->SetAnchoredPosition(Vec2(PageX(i, width), p.y));
        }
    return true;
}

float SnapScrollView::ContentX() const {
    const RectTransform* c = _content.Get();
    return c ? c->anchoredPosition().x : 0.0f;
}

void SnapScrollView::SetContentX(float x) {
    if (RectTransform* c = _content.Get())
        c->SetAnchoredPosition(Vec2(x, c->anchoredPosition().y));
}

void SnapScrollView::Awake() {
    _currentPage = std::clamp(startingPage, 0, std::max(pageCount() - 1, 0));
    if (LayoutPages())
        SetContentX(-PageX(_currentPage, PageWidth()));
}

void SnapScrollView::GoToScreen(int page) {
    const int count = pageCount();
    if (count == 0)
        return;
    _currentPage = std::clamp(page, 0, count - 1);
    _settling = true;
    OnSelectionChangeStarted.Raise(_currentPage);
}

void SnapScrollView::OnBeginDrag(PointerEventData&) {
    _dragging = true;
    _settling = false;
    _dragStartX = ContentX();
    _dragStartTime = Time::unscaledTime();
}

void SnapScrollView::OnDrag(PointerEventData& data) {
    if (!_dragging)
        return;
    // Screen pixels to the content's units.
    const float pixelsPerUnit = std::max(GetTransform().lossyScale().x, 1e-6f);
    const float width = PageWidth();
    // A little resistance past the first and last page.
    const float minX = -PageX(pageCount() - 1, width);
    float x = ContentX() + data.delta.x / pixelsPerUnit;
    // Each drag event takes back half of the overshoot: with minX at -1600, an x of -1640 becomes
    // -1620.
    if (x > 0 || x < minX) {
        const float past = x > 0 ? x : x - minX;
        x -= past * 0.5f;
    }
    SetContentX(x);
}

void SnapScrollView::OnEndDrag(PointerEventData&) {
    if (!_dragging)
        return;
    _dragging = false;
    const float width = PageWidth();
    const float moved = ContentX() - _dragStartX;
    const float seconds = std::max(Time::unscaledTime() - _dragStartTime, 1e-3f);
    int target = static_cast<int>(std::lround(-ContentX() / width));
    const bool far = std::abs(moved) > swipeDistance * width;
    const bool fast = std::abs(moved) / seconds > swipeSpeed;
    // A swipe counts from the page nearest to where the drag began, since _currentPage may already
    // name the target of a snap the drag interrupted. It turns one page however far it went, and
    // GoToScreen clamps a target past either end.
    const int dragPage = static_cast<int>(std::lround(-_dragStartX / width));
    if (far || fast)
        target = moved < 0 ? dragPage + 1 : dragPage - 1;
    GoToScreen(target);
}

void SnapScrollView::Update() {
    if (_dragging || !_settling || !LayoutPages())
        return;
    const float goal = -PageX(_currentPage, PageWidth());
    const float x = ContentX();
    // Built from elapsed time, so the ease runs alike at different frame rates; a snapTime near
    // zero jumps at once and avoids the division.
    const float k = snapTime <= 1e-4f ? 1.0f : 1.0f - std::exp(-Time::unscaledDeltaTime() / snapTime);
    float next = x + (goal - x) * k;
    // The ease alone only approaches the goal; landing exactly on it lets the test below end the
    // snap.
    if (std::abs(goal - next) < 0.5f)
        next = goal;
    SetContentX(next);
    if (next == goal) {
        // Cleared before the event, so a GoToScreen call from a handler starts a snap that stays
        // on.
        _settling = false;
        OnSelectionChangeEnded.Raise(_currentPage);
    }
}

} // namespace engine
