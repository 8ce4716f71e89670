/*
 * Feeds hand-made SDL events to SdlInputSource and checks what Input reports once a frame has run.
 * Mouse and Finger each build one event and pass it straight to Handle, while the last test raises
 * its event through Application::SdlEvent(). Input is read only after StepFrames, so the tests
 * keep the order event, frame, check.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "tests/support/EngineTest.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {
class SdlInputSourceTest : public testing_support::EngineTest {
protected:
    // Synthetic events name no window, so the fallback size applies.
    void SetUp() override {
        EngineTest::SetUp();
        // Set after the base set-up, so nothing done there can replace it. The two sides differ,
        // so a mix-up of width and height shows in the expected positions.
        SdlInputSource::SetFallbackScreenSize(1000, 2000);
    }

    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: fill only the member that belongs to the type, or the fields
        // overwrite each other.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
        }
        SdlInputSource::Handle(e);
    }

    // Unlike Mouse, which takes pixels, x and y are fractions of the window from 0 to 1, with y
    // growing downwards.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SdlInputSource::Handle(e);
    }
};
} // namespace

TEST_F(SdlInputSourceTest, MouseDrivesThePointerAndOneEmulatedTouch) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 500);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec3(100, 1500, 0)); // y flipped to grow upwards
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 1500));

    Mouse(SDL_MOUSEMOTION, 130, 460);
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The pointer went from y 500 to 460 in SDL's terms, which is 1500 to 1540 here, hence +40.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, 40));

    Mouse(SDL_MOUSEBUTTONUP, 130, 460);
    StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame so that readers can see it, then goes.
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputSourceTest, RealTouchGivesTheListAndItsMouseEchoAddsNoSecondTouch) {
    // SDL reports the first finger twice: as a mouse (which = touch id) and as a finger.
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    // 0.5 * 1000 = 500 and 2000 - 0.25 * 2000 = 1500, the same point as the mouse echo.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(500, 1500));
    // SDL's id 42 is not passed on; the touch gets the small id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    Finger(SDL_FINGERUP, 42, 0.6f, 0.25f);
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(600, 1500));
}

TEST_F(SdlInputSourceTest, LosingFocusHidingOrGoingToBackgroundLetsGoOfEverything) {
    // 0 stands for the background case, which is an application event and not a window event.
    const Uint8 windowEvents[] = {0, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN};
    for (const Uint8 windowEvent : windowEvents) {
        Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
        Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
        StepFrames(1);
        SDL_Event e{};
        if (windowEvent == 0) {
            e.type = SDL_APP_WILLENTERBACKGROUND;
        } else {
            e.type = SDL_WINDOWEVENT;
            e.window.event = windowEvent;
        }
        SdlInputSource::Handle(e);
        StepFrames(1);
        EXPECT_FALSE(Input::GetMouseButton(0));
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        ASSERT_EQ(Input::touchCount(), 1);
        // Canceled, not Ended, lets a reader tell a lost touch from a lifted finger.
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
        StepFrames(1);
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(SdlInputSourceTest, EventsOfTheFrameLoopReachInput) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // Handle is not called here, so this passes only if the source listens to the application's
    // event.
    Application::SdlEvent().Raise(e);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
}
