// How the wheel answers a finger, measured in the game scene as shipped:
// real touches through the swipe recogniser and the pages' controls, Box2D
// on its fixed step, the frame rate and the screen size of the case at hand.
#include "engine/assets/Templates.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameController.h"
#include "game/boot/GameBoot.h"
#include "game/kit/Tarvo.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WayBuilder.h"
#include "game/screens/GamePage.h"
#include "game/screens/PageManager.h"
#include "game/wheel/Wheel.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SettledTap.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// A screen and a frame rate to play on.
struct Device {
    int width;
    int height;
    int fps;
};

class WheelFeelPlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _data = std::make_unique<testing_support::TempFolder>();
        DataFolder::SetPath(_data->String());
        GameBoot::RegisterComponents();
        Tarvo::SetMode(TarvoMode::Instant);
    }

    // A fresh launch of the game on `device`, its level a flat run of
    // harmless chunks, the title face up and ready for the first tap.
    void Launch(const Device& device) {
        TearDown();
        SetUp();
        _device = device;
        Screen::SetSize(device.width, device.height);
        ASSERT_TRUE(Templates::PopulateScene("scenes/Game"));
        LevelGenerator* generator = World::FindObjectOfType<LevelGenerator>(true);
        ASSERT_NE(generator, nullptr);
        generator->_isDebug = true;
        generator->_debug = std::vector<ChunkType>(12, ChunkType::Washcloth);
        Wait(0.8f);
        // The title's start control comes in once the camera has settled on the level.
        GamePage* page = World::FindObjectOfType<GamePage>(true);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->_startButton, nullptr);
        for (int frame = 0; frame < 5 * _device.fps && !page->_startButton->IsEnabled(); ++frame)
            Frame();
        ASSERT_TRUE(page->_startButton->IsEnabled());
        testing_support::WaitUntilTapsAreTaken(At(0.5f), [this] { Frame(); });
        WayBuilder* way = World::FindObjectOfType<WayBuilder>(true);
        ASSERT_NE(way, nullptr);
        ASSERT_NE(way->GetWheel(), nullptr);
        _body = way->GetWheel()->Body();
        ASSERT_FALSE(GameController::IsGameStarted());
    }

    void Frame() { StepFrames(1, 1.0 / _device.fps); }
    void Wait(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * static_cast<float>(_device.fps))); ++i)
            Frame();
    }

    // The finger on the screen: a point at fractions of the screen's width
    // and height (the lower middle, where a thumb swipes).
    Vec2 At(float x) const {
        return {x * static_cast<float>(_device.width), 0.3f * static_cast<float>(_device.height)};
    }
    // One stroke from `from` to `to` (fractions of the width) in `seconds`,
    // moving evenly on every frame, then lifted.
    void Swipe(float from, float to, float seconds) {
        ScriptedInput::Press(At(from));
        Frame();
        const int frames =
            std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(_device.fps))));
        for (int i = 1; i <= frames; ++i) {
            ScriptedInput::MoveTo(
                At(from + (to - from) * static_cast<float>(i) / static_cast<float>(frames)));
            Frame();
        }
        ScriptedInput::Release();
        Frame();
    }
    void Tap() {
        ScriptedInput::Press(At(0.5f));
        Frame();
        ScriptedInput::Release();
        Frame();
    }

    float X() const { return _body->position().x; }
    float Speed() const { return _body->velocity().x; }

    std::unique_ptr<testing_support::TempFolder> _data;
    Device _device{1080, 1920, 60};
    Rigidbody2D* _body = nullptr;
};

} // namespace

// A 70%-of-the-width swipe in half a second rolls the wheel as far on a small
// screen as on a large one, at 30, 60 and 120 frames a second.
TEST_F(WheelFeelPlayTest, TheSameSwipeRollsTheSameDistanceOnEveryScreenAndFrameRate) {
    const Device devices[] = {{1080, 1920, 60}, {1080, 1920, 30}, {1080, 1920, 120},
                              {540, 960, 60},   {540, 960, 30},   {540, 960, 120}};
    float reference = 0;
    for (const Device& device : devices) {
        Launch(device);
        Tap();
        ASSERT_TRUE(GameController::IsGameStarted());
        Wait(0.3f);
        const float start = X();
        Swipe(0.15f, 0.85f, 0.5f);
        Wait(3.0f);
        const float rolled = X() - start;
        std::printf("%dx%d at %d fps: the swipe rolled %.2f units\n", device.width, device.height, device.fps,
                    rolled);
        if (reference == 0)
            reference = rolled;
        EXPECT_GT(rolled, 1.0f);
        EXPECT_NEAR(rolled, reference, reference * 0.1f)
            << device.width << " wide at " << device.fps << " fps";
    }
}

// The title face says "SWIPE TO ROLL": the swipe that starts the level also
// pushes the wheel; a tap starts it and leaves the wheel where it stands.
TEST_F(WheelFeelPlayTest, ASwipeOnTheTitleStartsTheLevelAndRollsATapOnlyStartsIt) {
    const struct {
        const char* gesture;
        bool swipe;
        Device device;
    } cases[] = {{"swipe", true, {1080, 1920, 60}},
                 {"swipe", true, {540, 960, 30}},
                 {"tap", false, {1080, 1920, 60}},
                 {"tap", false, {540, 960, 30}}};
    for (const auto& c : cases) {
        Launch(c.device);
        const float start = X();
        if (c.swipe)
            Swipe(0.15f, 0.85f, 0.5f);
        else
            Tap();
        EXPECT_TRUE(GameController::IsGameStarted()) << c.gesture;
        Wait(1.0f);
        const float rolled = X() - start;
        std::printf("a %s on the title, %dx%d at %d fps: started, rolled %.2f units\n", c.gesture,
                    c.device.width, c.device.height, c.device.fps, rolled);
        if (c.swipe)
            EXPECT_GT(rolled, 3.0f) << c.gesture << " at " << c.device.width;
        else
            EXPECT_LT(std::abs(rolled), 0.01f) << c.gesture << " at " << c.device.width;
    }
}

// Let go of a wheel rolling at its top speed and it stands within about a
// second and a half, a few units on; a short swipe back at that speed brings
// it to a stand without rolling it back along the road.
TEST_F(WheelFeelPlayTest, ACruisingWheelComesToRestAndAShortSwipeBackBrakesIt) {
    constexpr float STANDING = 0.05f; // units a second: the tyre turns less than a degree a frame
    const Device device{1080, 1920, 60};
    const auto cruise = [&] {
        Launch(device);
        Tap();
        Wait(0.3f);
        for (int i = 0; i < 5; ++i)
            Swipe(0.15f, 0.85f, 0.5f);
    };
    // Seconds until the wheel stands, and the furthest it got meanwhile.
    const auto standstill = [&](float& furthest) {
        float waited = 0;
        while (waited < 30 && (std::abs(Speed()) >= STANDING || waited < 0.2f)) {
            Frame();
            waited += 1.0f / static_cast<float>(device.fps);
            furthest = std::max(furthest, X());
        }
        return waited;
    };

    // One swipe from rest, then the finger off.
    Launch(device);
    Tap();
    Wait(0.3f);
    Swipe(0.15f, 0.85f, 0.5f);
    const float lifted = X();
    Wait(1.0f);
    const float after1 = X() - lifted;
    Wait(11.0f);
    const float after12 = X() - lifted;
    std::printf("one swipe, then the finger off: %.2f units on after 1 s, %.2f after 12 s\n", after1,
                after12);
    EXPECT_LT(after12 - after1, 0.5f);

    cruise();
    const float top = Speed();
    float start = X();
    float furthest = start;
    const float stop = standstill(furthest);
    std::printf("cruising at %.2f units/s, the finger off: stands after %.2f s, %.2f units on\n", top, stop,
                X() - start);
    EXPECT_GT(top, 19.0f);
    EXPECT_LT(stop, 1.7f); // about a second and a half from the top speed

    cruise();
    start = X();
    Swipe(0.6f, 0.35f, 0.2f);
    furthest = X();
    const float braked = standstill(furthest) + 0.2f;
    std::printf("a short swipe back at %.2f units/s: stands after %.2f s, %.2f units on (%.2f back from the "
                "furthest)\n",
                top, braked, X() - start, furthest - X());
    EXPECT_LT(braked, 1.6f);
    EXPECT_LT(furthest - X(), 1.0f); // a chunk is 12 units long
}

// The stroke table: one stroke of 0.42 screen heights (400 pixels of a
// 960-pixel window) drawn at one, two, three and four screen heights a second,
// on a small window and on a large phone. The faster the finger, the harder
// the push: the wheel reaches a higher speed. A phone's flick runs at one to
// three heights a second, and every flick in that range rolls the wheel at
// least as far as the slow drag of the same length. Flicks of a shorter
// stroke, one after another, have the wheel at the speed that clears a spiked
// ramp within three strokes.
TEST_F(WheelFeelPlayTest, AFlickPushesAtLeastAsFarAsASlowDragAndThreeFlicksReachJumpingSpeed) {
    constexpr float STROKE = 0.42f;         // screen heights
    constexpr float JUMPING_SPEED = 13.0f;  // units a second: "full speed" at a ramp, with room to spare
    constexpr float TYPICAL_FASTEST = 3.0f; // screen heights a second
    const float paces[] = {1.0f, 2.0f, 3.0f, 4.0f}; // screen heights a second
    const Device devices[] = {{540, 960, 60}, {1080, 1920, 60}};
    std::printf("%-10s %10s %9s %14s %16s\n", "window", "heights/s", "seconds", "units rolled",
                "top speed (u/s)");
    for (const Device& device : devices) {
        const float aspect = static_cast<float>(device.height) / static_cast<float>(device.width);
        // One stroke from rest: `length` screen heights in `seconds`, moving evenly
        // on every frame; then `after` seconds with the finger off. Returns the
        // top speed the wheel reached.
        const auto stroke = [&](float length, float seconds, float after) {
            float top = 0;
            ScriptedInput::Press(At(0.1f));
            Frame();
            const int frames =
                std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(device.fps))));
            for (int f = 1; f <= frames; ++f) {
                ScriptedInput::MoveTo(
                    At(0.1f + length * aspect * static_cast<float>(f) / static_cast<float>(frames)));
                Frame();
                top = std::max(top, Speed());
            }
            ScriptedInput::Release();
            for (int f = 0; f < static_cast<int>(std::lround(after * static_cast<float>(device.fps))); ++f) {
                Frame();
                top = std::max(top, Speed());
            }
            return top;
        };

        float rolled[std::size(paces)] = {};
        float tops[std::size(paces)] = {};
        for (std::size_t i = 0; i < std::size(paces); ++i) {
            Launch(device);
            Tap();
            Wait(0.3f);
            const float start = X();
            const float seconds = STROKE / paces[i];
            tops[i] = stroke(STROKE, seconds, 3.0f);
            rolled[i] = X() - start;
            std::printf("%4dx%-5d %10.0f %9.3f %14.2f %16.2f\n", device.width, device.height, paces[i],
                        seconds, rolled[i], tops[i]);
            if (i == 0)
                continue;
            EXPECT_GT(tops[i], tops[i - 1]) << paces[i] << " heights a second pushed no harder than "
                                            << paces[i - 1] << " on " << device.width << " wide";
            if (paces[i] <= TYPICAL_FASTEST) {
                EXPECT_GE(rolled[i], rolled[0])
                    << "a flick at " << paces[i] << " heights a second rolled less than the slow drag on "
                    << device.width << " wide";
            }
        }

        // Flicks of 0.3 screen heights at three heights a second, the finger
        // back at the start 0.15 s after each.
        Launch(device);
        Tap();
        Wait(0.3f);
        int strokes = 0;
        float top = 0;
        while (strokes < 12 && top < JUMPING_SPEED) {
            ++strokes;
            top = std::max(top, stroke(0.3f, 0.1f, 0.15f));
        }
        std::printf("%dx%d: flicks of 0.3 screen heights reach %.1f units/s after %d strokes\n", device.width,
                    device.height, top, strokes);
        EXPECT_LE(strokes, 3) << device.width << " wide";
        EXPECT_GE(top, JUMPING_SPEED) << device.width << " wide";
    }
}
