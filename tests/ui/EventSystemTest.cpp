// Pointer events through the real input path: scripted touches, sampled by
// engine::Input, hit-tested and delivered by the event system.
#include "engine/ui/EventSystem.h"

#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::PointerRecorder;
using testing_support::Ui;
using Log = std::vector<std::string>;

namespace {
// 540 × 960 pixels: the 1080 × 1920 canvas at half scale, its centre at (270, 480).
const Vec2 CENTRE(270, 480);

// Shared ground for the tests: a control made by Button writes its events to the test's log, and
// Tap drives it through scripted input. Controls have to exist before Settle and taps come after
// it, or the taps are ignored.
class EventSystemTest : public testing_support::EngineTest {
protected:
    // Tests that loop over cases call this again for a fresh world, so the screen size CENTRE
    // relies on is set here and not once per test.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
    }
    // Lets the controls just made settle: a control takes no tap in its first moments.
    static void Settle() { StepSeconds(UiSystem::SETTLE_SECONDS); }
    // Press and release get a frame each, so that input is sampled once with the finger down and
    // once with it up. A tap therefore takes two frames, which matters where a test counts time.
    static void Tap(const Vec2& at) {
        ScriptedInput::Press(at);
        StepFrames(1);
        ScriptedInput::Release();
        StepFrames(1);
    }
    // A 400 × 200 button in canvas units (200 × 100 pixels) at the centre.
    static GameObject* Button(Transform& parent, Log& log, const std::string& name,
                              const Vec2& at = Vec2(0)) {
        // The recorder writes through a pointer to the caller's log, so several controls can share
        // one log and the order of events between them can be checked.
        Image* image = Ui::MakeImage(parent, at, {400, 200}, Color(1), name);
        image->GetGameObject().AddComponent<PointerRecorder>(&log, name);
        return &image->GetGameObject();
    }
};
} // namespace

TEST_F(EventSystemTest, PressAndReleaseOnAControlClicksIt) {
    Log log;
    Button(Ui::MakeCanvas()->GetTransform(), log, "b");
    Settle();
    Tap(CENTRE);
    // A lifted finger is over nothing, so the tap ends by leaving the control.
    EXPECT_EQ(log, (Log{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));
}

// The button covers rows 430 to 530, so 800 is well outside. The control that was pressed still
// hears the release, after its exit, but gets no click.
TEST_F(EventSystemTest, PressDraggedOffAndReleasedDoesNotClick) {
    Log log;
    Button(Ui::MakeCanvas()->GetTransform(), log, "b");
    Settle();
    ScriptedInput::Press(CENTRE);
    StepFrames(1);
    ScriptedInput::MoveTo({270, 800});
    StepFrames(1);
    ScriptedInput::Release();
    StepFrames(1);
    EXPECT_EQ(log, (Log{"b.enter", "b.down", "b.exit", "b.up"}));
}

// The click depends on where the press began and ended, not on the path between: the release is
// over the pressed control again, so it counts.
TEST_F(EventSystemTest, DraggedOffAndBackOnStillClicksTheSameControl) {
    // The engine clicks; a control that wants no click after leaving (a
    // button) tells from its own exit.
    Log log;
    Button(Ui::MakeCanvas()->GetTransform(), log, "b");
    Settle();
    ScriptedInput::Press(CENTRE);
    StepFrames(1);
    ScriptedInput::MoveTo({270, 800});
    StepFrames(1);
    ScriptedInput::MoveTo(CENTRE);
    StepFrames(1);
    ScriptedInput::Release();
    StepFrames(1);
    EXPECT_EQ(log, (Log{"b.enter", "b.down", "b.exit", "b.enter", "b.up", "b.click", "b.exit"}));
}

// Offsets of 300 units are 150 pixels, so a covers rows 580 to 680 and b 280 to 380. The release
// goes to a, which was pressed; b, where the finger ends, is entered and left without a down, an
// up or a click.
TEST_F(EventSystemTest, ReleasedOnAnotherControlClicksNeither) {
    Log log;
    Transform& canvas = Ui::MakeCanvas()->GetTransform();
    Button(canvas, log, "a", {0, 300});
    Button(canvas, log, "b", {0, -300});
    Settle();
    ScriptedInput::Press(CENTRE + Vec2(0, 150));
    StepFrames(1);
    ScriptedInput::MoveTo(CENTRE - Vec2(0, 150));
    StepFrames(1);
    ScriptedInput::Release();
    StepFrames(1);
    EXPECT_EQ(log, (Log{"a.enter", "a.down", "a.exit", "b.enter", "a.up", "b.exit"}));
}

TEST_F(EventSystemTest, TopmostControlGetsThePointer) {
    Log log;
    // Higher sorting order wins whatever the creation order.
    Canvas* top = Ui::MakeCanvas(5, "Top");
    Canvas* bottom = Ui::MakeCanvas(0, "Bottom");
    Button(top->GetTransform(), log, "top");
    Button(bottom->GetTransform(), log, "bottom");
    // Inside a canvas, the later sibling draws over the earlier one.
    Transform& third = Ui::MakeCanvas(1, "Middle")->GetTransform();
    // Both buttons lie 250 pixels above the centre, on rows 680 to 780, clear of the pair on rows
    // 430 to 530. The two taps thus test the two rules separately.
    Button(third, log, "first", {0, 500});
    Button(third, log, "second", {0, 500});
    Settle();
    Tap(CENTRE);
    Tap(CENTRE + Vec2(0, 250));
    EXPECT_EQ(log, (Log{"top.enter", "top.down", "top.up", "top.click", "top.exit", "second.enter",
                        "second.down", "second.up", "second.click", "second.exit"}));
}

// A button inside a group lies over a plain one, and the table tells which of them the tap clicks
// for each setting of the group. An empty list means that the upper one stopped the tap without
// hearing it.
TEST_F(EventSystemTest, CanvasGroupsHideBlockAndGateControls) {
    struct Case {
        const char* what;
        float alpha;
        bool blocksRaycasts;
        bool interactable;
        Log expected;
    };
    // The first and last rows differ in alpha alone: at 0 the group no longer catches the pointer
    // although blocksRaycasts is set, while at 0.05 it still does.
    const Case cases[] = {
        {"hidden: passes to what is below", 0.0f, true, true, {"below.click"}},
        {"see-through for pointers", 1.0f, false, true, {"below.click"}},
        {"not interactable: stops the pointer, hears nothing", 1.0f, true, false, {}},
        {"faint but shown", 0.05f, true, true, {"above.click"}},
    };
    for (const Case& c : cases) {
        // Gives each case a new world. The test framework has already called SetUp once and will
        // call TearDown at the end, so the calls stay paired.
        testing_support::EngineTest::TearDown();
        SetUp();
        Log log;
        Transform& canvas = Ui::MakeCanvas()->GetTransform();
        Button(canvas, log, "below");
        // Made after the lower button, so the group and its contents lie on top as the later
        // sibling.
        GameObject* groupObject = Ui::MakeElement(canvas, Vec2(0), {1080, 1920}, "Group");
        auto* group = groupObject->AddComponent<CanvasGroup>();
        group->SetAlpha(c.alpha);
        group->blocksRaycasts = c.blocksRaycasts;
        group->interactable = c.interactable;
        Button(groupObject->transform(), log, "above");
        Settle();
        Tap(CENTRE);
        // Enter, down, up and exit are left out, since the table is about who gets the click.
        Log clicks;
        for (const std::string& line : log)
            if (line.find(".click") != std::string::npos)
                clicks.push_back(line);
        EXPECT_EQ(clicks, c.expected) << c.what;
    }
}

// Two canvases lie above the button, one disabled and one with a full-size image that is no
// raycast target. If the first caught the tap, its own lines would be in the log; if the second
// did, the log would be empty, as the image has no recorder.
TEST_F(EventSystemTest, DisabledCanvasAndNonTargetsLetThePointerThrough) {
    Log log;
    Button(Ui::MakeCanvas(0)->GetTransform(), log, "below");
    Canvas* off = Ui::MakeCanvas(3);
    Button(off->GetTransform(), log, "disabled");
    off->SetEnabled(false);
    Image* decoration = Ui::MakeImage(Ui::MakeCanvas(4)->GetTransform(), Vec2(0), {1080, 1920}, Color(1));
    decoration->raycastTarget = false;
    Settle();
    Tap(CENTRE);
    EXPECT_EQ(log, (Log{"below.enter", "below.down", "below.up", "below.click", "below.exit"}));
}

TEST_F(EventSystemTest, InvisibleGraphicTakesTaps) {
    Log log;
    GameObject* area = Ui::MakeElement(Ui::MakeCanvas()->GetTransform(), Vec2(0), {400, 400}, "TapArea");
    // A bare Graphic has no picture to show, yet it gives the element something for the pointer to
    // hit.
    area->AddComponent<Graphic>();
    area->AddComponent<PointerRecorder>(&log, "area");
    Settle();
    Tap(CENTRE);
    EXPECT_EQ(log.size(), 5u);
    // The click is the fourth of the five events, after enter, down and up.
    EXPECT_EQ(log[3], "area.click");
}

// The tap lands on the icon, which has no handler, and the events go up to the panel.
TEST_F(EventSystemTest, HandlerOnAParentHearsTapsOnItsChildren) {
    Log log;
    GameObject* parent = Ui::MakeElement(Ui::MakeCanvas()->GetTransform(), Vec2(0), {800, 800}, "Panel");
    parent->AddComponent<PointerRecorder>(&log, "panel");
    Ui::MakeImage(parent->transform(), Vec2(0), {200, 200}, Color(1), "Icon");
    Settle();
    Tap(CENTRE);
    EXPECT_EQ(log, (Log{"panel.enter", "panel.down", "panel.up", "panel.click", "panel.exit"}));
}

TEST_F(EventSystemTest, ClickHandlerMayDestroyItsControl) {
    struct Destroyer : Component, IPointerClickHandler {
        int* clicks = nullptr;
        void OnPointerClick(PointerEventData&) override {
            ++*clicks;
            // Destruction takes effect at the end of the frame, so the object outlives the handler
            // that is running on it. The second tap then finds no control and the count stays at
            // 1.
            GameObject::Destroy(&GetGameObject());
        }
    };
    int clicks = 0;
    Image* image = Ui::MakeImage(Ui::MakeCanvas()->GetTransform(), Vec2(0), {400, 400}, Color(1));
    image->GetGameObject().AddComponent<Destroyer>()->clicks = &clicks;
    Settle();
    Tap(CENTRE);
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
}

// The button has no drag handler, so the drag goes to the view above it in the hierarchy. As it
// begins, the button gets its up early and no click follows.
TEST_F(EventSystemTest, DragOnAParentViewTakesThePressOverFromTheButton) {
    struct DragLog : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
        Log* log = nullptr;
        Vec2 moved{0};
        void OnBeginDrag(PointerEventData&) override { log->push_back("view.begin"); }
        // Adds up the steps, so that the test can check that no part of the movement is lost.
        void OnDrag(PointerEventData& d) override { moved += d.delta; }
        void OnEndDrag(PointerEventData&) override { log->push_back("view.end"); }
    };
    Log log;
    GameObject* view = Ui::MakeElement(Ui::MakeCanvas()->GetTransform(), Vec2(0), {1080, 1000}, "View");
    auto* drag = view->AddComponent<DragLog>();
    drag->log = &log;
    Button(view->transform(), log, "b");
    Settle();
    // The finger moves 60 pixels while the button reaches 100 from its centre, so it never leaves
    // the button. The missing click is thus due to the drag, and the exit comes from lifting the
    // finger. Ten frames leave room for the six steps and the release.
    ScriptedInput::QueueDrag(CENTRE, CENTRE - Vec2(60, 0), 6);
    StepFrames(10);
    EXPECT_EQ(log, (Log{"b.enter", "b.down", "view.begin", "b.up", "view.end", "b.exit"}));
    EXPECT_NEAR(drag->moved.x, -60, 1e-3f);
}

TEST_F(EventSystemTest, RaycastReportsWhatIsUnderAScreenPoint) {
    Log log;
    GameObject* b = Button(Ui::MakeCanvas()->GetTransform(), log, "b");
    // No settling and no frame is needed here: the query tells what lies under a point, even for a
    // control too new to take a tap.
    EXPECT_TRUE(EventSystem::IsPointerOverUi(CENTRE));
    EXPECT_FALSE(EventSystem::IsPointerOverUi({5, 5}));
    b->transform().SetLocalScale(Vec3(0));
    EXPECT_FALSE(EventSystem::IsPointerOverUi(CENTRE)) << "an element scaled to nothing covers nothing";
}

// A control that appears where a finger taps (a page opening where another
// one closed) takes no tap in its first moments, and the tap does not pass
// through it to what stood there; however it appears.
TEST_F(EventSystemTest, AControlThatAppearsTakesNoTapInItsFirstMoments) {
    // The ways a control can become available. Made is the one where it does not exist beforehand;
    // in the others it is there but inactive, or in a group that is invisible or not interactable.
    enum class Appear { Made, Activated, GroupShown, GroupMadeInteractable };
    const struct {
        const char* how;
        Appear appear;
    } cases[] = {{"made", Appear::Made},
                 {"activated", Appear::Activated},
                 {"its group shown", Appear::GroupShown},
                 {"its group made interactable", Appear::GroupMadeInteractable}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        testing_support::EngineTest::TearDown();
        SetUp();
        Log log;
        Transform& canvas = Ui::MakeCanvas()->GetTransform();
        Button(canvas, log, "below");
        GameObject* groupObject = Ui::MakeElement(canvas, Vec2(0), {1080, 1920}, "Group");
        auto* group = groupObject->AddComponent<CanvasGroup>();
        GameObject* above =
            c.appear == Appear::Made ? nullptr : Button(groupObject->transform(), log, "above");
        if (c.appear == Appear::Activated)
            above->SetActive(false);
        if (c.appear == Appear::GroupShown)
            group->SetAlpha(0);
        if (c.appear == Appear::GroupMadeInteractable)
            group->interactable = false;
        // Lets the lower button and the group settle first, so that the change below is the one
        // thing that is new. The lower button could take the early taps by then, which gives the
        // empty log its meaning.
        Settle();
        log.clear();

        switch (c.appear) {
        case Appear::Made:
            Button(groupObject->transform(), log, "above");
            break;
        case Appear::Activated:
            above->SetActive(true);
            break;
        case Appear::GroupShown:
            group->SetAlpha(1);
            break;
        case Appear::GroupMadeInteractable:
            group->interactable = true;
            break;
        }
        Tap(CENTRE);
        // The first tap used two frames, so after this wait one frame less than the settling time
        // has passed and the second tap is pressed at the very end of the window.
        StepSeconds(UiSystem::SETTLE_SECONDS - 3.0 / 60);
        Tap(CENTRE);
        // Empty means two things: the new control ignored both taps, and neither fell through to
        // the button below.
        EXPECT_EQ(log, Log{}) << "a tap in the first " << UiSystem::SETTLE_SECONDS << " s was taken";
        // The second tap and these two frames carry the time past the window, so the same tap now
        // gives the full run of events.
        StepFrames(2);
        Tap(CENTRE);
        EXPECT_EQ(log, (Log{"above.enter", "above.down", "above.up", "above.click", "above.exit"}));
    }
}
