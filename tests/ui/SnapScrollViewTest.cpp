/*
 * Drives a three-page scroll view with scripted drags and direct page calls, then checks where the
 * content comes to rest and which page changes were announced. The fixture listens to both the
 * start and the end of a change and stores the page numbers in order, so a test can tell a change
 * that was begun from one that was finished. Tests look at the start list right after the input,
 * and step a full second before they check the resting position.
 */
#include "engine/ui/SnapScrollView.h"

#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Ui;

namespace {
// 540 × 960 pixels, half a pixel per unit; the view is the full 1080-unit width.
class SnapScrollViewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        GameObject* viewObject =
            Ui::MakeElement(Ui::MakeCanvas()->GetTransform(), Vec2(0), {1080, 1200}, "View");
        viewObject->AddComponent<Graphic>(); // catches drags between controls
        GameObject* content = Ui::MakeElement(viewObject->transform(), Vec2(0), {1080, 1200}, "Content");
        // The pages are narrower than the view and all start at the same place, so the 1080-unit
        // spacing the tests expect must come from the view.
        for (int i = 0; i < 3; ++i)
            Ui::MakeImage(content->transform(), Vec2(0), {900, 1000}, Color(1), "Page" + std::to_string(i));
        _view = viewObject->AddComponent<SnapScrollView>();
        _view->SetContent(content->GetComponent<RectTransform>());
        _connections.push_back(engine::Connect(_view->OnSelectionChangeStarted, [this](int page) {
            _started.push_back(page);
            // Read inside the callback, because after the event it would no longer show whether
            // the current page changed before or after the announcement.
            _currentAtStart.push_back(_view->CurrentPage());
        }));
        _connections.push_back(
            engine::Connect(_view->OnSelectionChangeEnded, [this](int page) { _ended.push_back(page); }));
        // A view just shown takes no pointer in its first moments.
        StepSeconds(UiSystem::SETTLE_SECONDS);
    }
    float ContentX() const { return _view->content()->anchoredPosition().x; }
    // Drags sideways from the middle of the screen. The distance is in pixels, so 200 moves the
    // content 400 units; a negative distance leads to a higher page. The two extra frames leave
    // time for the release to be handled.
    void Swipe(float pixels, int frames) {
        ScriptedInput::QueueDrag({270, 480}, {270 + pixels, 480}, frames);
        StepFrames(frames + 2);
    }

    SnapScrollView* _view = nullptr;
    std::vector<int> _started, _currentAtStart, _ended;
    // Declared last so that it is destroyed first, before the lists its callbacks write to.
    std::vector<engine::ScopedConnection> _connections;
};
} // namespace

TEST_F(SnapScrollViewTest, PagesLieSideBySideOneViewApart) {
    EXPECT_EQ(_view->pageCount(), 3);
    EXPECT_EQ(_view->CurrentPage(), 0);
    Transform& content = _view->content()->GetTransform();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(content.GetChild(i)->GetGameObject().GetComponent<RectTransform>()->anchoredPosition().x,
                    1080 * i, 1e-3f);
}

TEST_F(SnapScrollViewTest, LongSwipeTurnsThePageAndSnaps) {
    Swipe(-200, 30); // 400 units, more than a fifth of a page, slowly
    EXPECT_EQ(_started, (std::vector<int>{1}));
    EXPECT_EQ(_currentAtStart, (std::vector<int>{1}))
        << "the current page is the target when the change starts";
    StepSeconds(1);
    // Page 1 lies at 1080 inside the content, so the content itself has to move to -1080 to show
    // it.
    EXPECT_NEAR(ContentX(), -1080, 1e-3f);
    EXPECT_EQ(_ended, (std::vector<int>{1}));
}

TEST_F(SnapScrollViewTest, ShortSlowDragSnapsBack) {
    Swipe(-40, 40); // 80 units over 40 frames
    // Returning to the same page is announced too, with that page's own number.
    EXPECT_EQ(_started, (std::vector<int>{0}));
    StepSeconds(1);
    EXPECT_NEAR(ContentX(), 0, 1e-3f);
}

TEST_F(SnapScrollViewTest, QuickFlickTurnsThePageAndEndsStayPut) {
    // This is the same 80 units as the slow drag above, but over 2 frames instead of 40, so speed
    // alone turns the page.
    Swipe(-40, 2); // short but fast
    EXPECT_EQ(_view->CurrentPage(), 1);
    Swipe(200, 10); // back to the first page
    Swipe(200, 10); // past the first page: stays on it
    EXPECT_EQ(_view->CurrentPage(), 0);
    StepSeconds(1);
    EXPECT_NEAR(ContentX(), 0, 1e-3f);
}

TEST_F(SnapScrollViewTest, GoToScreenClampsAndAnnounces) {
    // The last index is 2, so 7 ends there.
    _view->GoToScreen(7);
    EXPECT_EQ(_view->CurrentPage(), 2);
    // Called before the first move has run, so both starts are recorded but only page 1 is ever
    // reached and ended.
    _view->PreviousScreen();
    EXPECT_EQ(_started, (std::vector<int>{2, 1}));
    StepSeconds(1);
    EXPECT_NEAR(ContentX(), -1080, 1e-3f);
    EXPECT_EQ(_ended, (std::vector<int>{1}));
}
