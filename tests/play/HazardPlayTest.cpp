// The hazards in real play, as a player meets them: real touches through the
// swipe recogniser, real Box2D, the game's templates and level flow. A
// traffic light's barrier is reached at chosen frames around each change of
// its lamps, and a spiked tramline is rolled into slowly and at full speed;
// whatever kills must be what the screen shows as deadly.
#include "engine/assets/Templates.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "game/app/GameController.h"
#include "game/boot/GameBoot.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/BaseChunk.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WayBuilder.h"
#include "game/objects/obstacles/KillerLook.h"
#include "game/objects/obstacles/TrafficLift.h"
#include "game/wheel/SwipeManager.h"
#include "game/wheel/Wheel.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace game;

namespace {

constexpr float FULL_PUSH = 36;  // pixels a frame: a fast swipe, the wheel soon at its top speed
constexpr float SLOW_PUSH = 6;   // pixels a frame: a gentle roll
constexpr float ROAD_TOP = 0.0f; // the road's surface
// Frames a wheel lying still takes to fall asleep in the physics, and more:
// both runs of a moment start their swipe from a sleeping wheel, so that
// the same swipe takes the same frames.
constexpr int ASLEEP = 60;
constexpr int RESTART_FRAMES = 2; // frames Restart() plays before the level starts again
constexpr int STEP_PATTERN = 6;   // frames after which the physics steps fall on frames alike again

// The finger of a player who keeps swiping one way: it drags across the
// screen at a steady pace, lifts at the edge and lands again at the start.
class Finger {
public:
    // Moves the finger for the next frame; negative pixels swipe back.
    void Drag(float pixels) {
        const float from = pixels > 0 ? 60.0f : 1020.0f;
        if (!_down || (pixels > 0 ? _x > 1000 : _x < 80)) {
            if (_down) {
                engine::ScriptedInput::Release();
                _down = false;
                return;
            }
            _x = from;
            engine::ScriptedInput::Press({_x, 900});
            _down = true;
            return;
        }
        _x += pixels;
        engine::ScriptedInput::MoveTo({_x, 900});
    }
    void Lift() {
        if (_down)
            engine::ScriptedInput::Release();
        _down = false;
    }

private:
    bool _down = false;
    float _x = 0;
};

class HazardPlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::DataFolder::SetPath(_data.String());
        GameBoot::RegisterComponents();
        _died = engine::Connect(Wheel::Died, [this](Wheel&) { OnDied(); });
    }

    // The game with the level generator laying exactly `kinds` between the
    // start and the finish, play started as by the game page's tap.
    void StartGame(std::vector<ChunkType> kinds) {
        engine::GameObject::Create("ApplicationObserver")->AddComponent<ApplicationObserver>();
        engine::GameObject::Create("Input")->AddComponent<SwipeManager>();
        engine::GameObject* level = engine::Templates::Instantiate("templates/level/Level");
        ASSERT_NE(level, nullptr);
        auto* generator = level->GetComponent<LevelGenerator>();
        generator->_isDebug = true;
        generator->_debug = std::move(kinds);
        engine::GameObject* controllerObject = engine::GameObject::Create("GameController");
        controllerObject->SetActive(false);
        controllerObject->AddComponent<GameController>()->_LevelGenerator = generator;
        controllerObject->SetActive(true);
        StepSeconds(0.1); // the controller builds the first level shortly after it starts
        ASSERT_FALSE(generator->wayBuilders.empty());
        way = generator->wayBuilders.front();
        wheel = way->GetWheel();
        ASSERT_NE(wheel, nullptr);
        GameController::StartGameplay();
    }

    template <typename T> T* FindOnTrack() const {
        for (BaseChunk* chunk : way->Chunks)
            if (T* found = chunk->GetGameObject().GetComponentInChildren<T>())
                return found;
        return nullptr;
    }

    // Plays one frame with the finger dragging `push` pixels.
    void Frame(float push) {
        if (push == 0)
            finger.Lift();
        else
            finger.Drag(push);
        StepFrames(1);
        ++frame;
    }

    // Replays the level in place, as the lose page's control does, with the
    // finger lifted well before (RESTART_FRAMES frames).
    void Restart() {
        Frame(0);
        Frame(0);
        GameController::RestartLevel();
        GameController::StartGameplay();
        deaths = 0;
    }

    float WheelX() const { return wheel->Body()->position().x; }
    float WheelFront() const { return WheelX() + wheel->Collider()->radius(); }

    virtual void OnDied() { ++deaths; }

    testing_support::TempFolder _data;
    engine::ScopedConnection _died;
    WayBuilder* way = nullptr;
    Wheel* wheel = nullptr;
    Finger finger;
    int frame = 0;
    int deaths = 0;
};

// --- the traffic light -------------------------------------------------------

enum class Outcome { Dies, Lives, EitherFairly };

struct LightMoment {
    const char* name;
    bool toGreen; // measured from the change to green (else: to red)
    int frames;   // the frame the wheel reaches the barrier, minus the frame the lamps change
    float push;   // finger travel a frame
    Outcome outcome;
};

void PrintTo(const LightMoment& m, std::ostream* os) {
    *os << m.name;
}

class LightMomentTest : public HazardPlayTest, public ::testing::WithParamInterface<LightMoment> {
protected:
    void Find() {
        light = FindOnTrack<TrafficLift>();
        ASSERT_NE(light, nullptr);
        for (engine::BoxCollider2D* box :
             light->GetGameObject().GetComponentsInChildren<engine::BoxCollider2D>())
            if (box->GetGameObject().CompareTag("Killer"))
                blade = box;
        ASSERT_NE(blade, nullptr);
        hinge = blade->GetTransform().parent();
        // The barrier's face towards the wheel while it stands up.
        const engine::Transform& t = blade->GetTransform();
        face = std::min(t.TransformPoint(engine::Vec3(blade->offset() - blade->size() * 0.5f, 0)).x,
                        t.TransformPoint(engine::Vec3(blade->offset() + blade->size() * 0.5f, 0)).x);
        bladeReach = blade->offset().y + blade->size().y * 0.5f;
    }

    // True once the wheel's front is within a few centimetres of the
    // barrier's face: had the barrier stood up, the two would touch at the
    // latest on the next frame (a fast wheel rolls 20 cm a frame), and not
    // before (the physics' contact skin is 1 cm).
    bool Arrived() const { return WheelFront() >= face - 0.05f; }

    // The barrier's highest point above the road: above zero it stands in the road.
    float BladeTopAboveRoad() const {
        const float angle = hinge->localEulerAngles().z * engine::math::DEG2RAD;
        return hinge->position().y + bladeReach * std::cos(angle) - ROAD_TOP;
    }

    void OnDied() override {
        ++deaths;
        redAtDeath = light->IsRedSignal();
        bladeTopAtDeath = BladeTopAboveRoad();
    }

    // The frames of the next `count` changes of the lamps, idling from now,
    // and the frame from which the wheel lay still.
    std::vector<std::pair<int, bool>> WatchChanges(int count, int& still) {
        std::vector<std::pair<int, bool>> changes;
        bool red = light->IsRedSignal();
        const int start = frame;
        still = -1;
        while (static_cast<int>(changes.size()) < count && frame - start < 60 * 40) {
            Frame(0);
            if (light->IsRedSignal() != red) {
                red = !red;
                changes.emplace_back(frame - start, red);
            }
            const bool resting = std::abs(wheel->Body()->velocity().x) < 1e-4f;
            if (!resting)
                still = -1;
            else if (still < 0)
                still = frame - start;
        }
        return changes;
    }

    TrafficLift* light = nullptr;
    engine::BoxCollider2D* blade = nullptr;
    engine::Transform* hinge = nullptr;
    float face = 0;
    float bladeReach = 0;
    bool redAtDeath = false;
    float bladeTopAtDeath = 0;
};

// The moments around both changes. A frame is "the moment the wheel reaches
// the barrier" when its front comes within 5 cm of where the standing barrier
// would be. The barrier swings away from the wheel as the lamp turns green,
// fast enough that a wheel at full speed reaching it in the first frame of
// green rolls over it; a wheel that met it a few frames earlier, under red,
// dies, and so does one that reaches it once red is lit again. Whatever the
// moment, every death happens under a red lamp with the barrier standing
// above the road. Rows that decide between life and death keep a frame of
// room on either side of the boundary, since the two runs of a moment may
// differ by a frame.
TEST_P(LightMomentTest, GreenNeverKillsAndAClosedBarrierDoes) {
    const LightMoment& m = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartGame({ChunkType::TrafficLights, ChunkType::Soap}));
    ASSERT_NO_FATAL_FAILURE(Find());

    // A first run from a fresh restart measures how the lamps change after a
    // restart and how many frames the swipe takes from rest to the barrier.
    Restart();
    int still = 0;
    const std::vector<std::pair<int, bool>> changes = WatchChanges(12, still);
    ASSERT_EQ(changes.size(), 12u);
    ASSERT_GE(still, 0) << "the wheel never came to rest after the restart";
    const int calibratedFrom = frame;
    int travel = 0;
    for (; travel < 60 * 10 && !Arrived() && !wheel->IsDead(); ++travel)
        Frame(m.push);
    ASSERT_LT(travel, 60 * 10) << "the swipe never brought the wheel to the barrier";

    // The second run starts the same swipe from rest so that the wheel
    // reaches the barrier at the moment asked for.
    int change = -1;
    for (const auto& [at, red] : changes)
        if (red != m.toGreen && at + m.frames - travel >= still + ASLEEP) {
            change = at;
            break;
        }
    ASSERT_GE(change, 0) << "no change of the lamps far enough ahead for this swipe";
    // The physics steps 50 times a second, five steps to six frames: the
    // swipe starts on the same frame of that pattern as the first one did.
    const int lead = change + m.frames - travel;
    while ((frame + RESTART_FRAMES + lead - calibratedFrom) % STEP_PATTERN != 0)
        Frame(0);
    Restart();
    const int restartedAt = frame;

    // The change aimed at, as it came in this run.
    int changedAt = -1;
    int arrivedAt = -1;
    bool red = light->IsRedSignal();
    const auto watch = [&] {
        if (light->IsRedSignal() != red) {
            red = !red;
            if (red != m.toGreen && (changedAt < 0 || std::abs(frame - restartedAt - change) <
                                                          std::abs(changedAt - restartedAt - change)))
                changedAt = frame;
        }
        if (arrivedAt < 0 && Arrived())
            arrivedAt = frame;
    };
    while (frame - restartedAt < change + m.frames - travel) {
        Frame(0);
        watch();
    }
    const float gateX = light->GetTransform().position().x;
    const int swipeFrom = frame;
    for (int i = 0; i < 60 * 6 && !wheel->IsDead() && WheelX() < gateX + 3; ++i) {
        Frame(m.push);
        watch();
    }
    while (frame - restartedAt < change + 2) {
        Frame(0);
        watch();
    }
    ASSERT_GE(arrivedAt, 0);
    EXPECT_LE(std::abs(arrivedAt - swipeFrom - travel), 1)
        << "the same swipe from rest took a different time";
    ASSERT_GE(changedAt, 0);
    const int offset = arrivedAt - changedAt;
    std::printf("%s: reached the barrier %d frames after the change (%d asked), %s\n", m.name, offset,
                m.frames, wheel->IsDead() ? "died" : "passed");
    EXPECT_LE(std::abs(offset - m.frames), 1) << "the swipe missed its moment";

    if (deaths > 0) {
        EXPECT_TRUE(redAtDeath) << "killed with the green lamp lit";
        EXPECT_GT(bladeTopAtDeath, 0.2f) << "killed by a barrier that does not stand in the road";
    }
    switch (m.outcome) {
    case Outcome::Dies:
        EXPECT_TRUE(wheel->IsDead()) << "the closed barrier let the wheel through";
        break;
    case Outcome::Lives:
        EXPECT_FALSE(wheel->IsDead());
        EXPECT_GT(WheelX(), gateX + 2);
        break;
    case Outcome::EitherFairly:
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AroundTheChanges, LightMomentTest,
    ::testing::Values(LightMoment{"red, closed, rolling slowly", true, -40, SLOW_PUSH, Outcome::Dies},
                      LightMoment{"red, closed, full speed", true, -20, FULL_PUSH, Outcome::Dies},
                      LightMoment{"three frames before green", true, -3, FULL_PUSH, Outcome::Dies},
                      LightMoment{"the frame before green", true, -1, FULL_PUSH, Outcome::EitherFairly},
                      LightMoment{"the first frame of green", true, 1, FULL_PUSH, Outcome::Lives},
                      LightMoment{"green, barrier swinging down", true, 3, FULL_PUSH, Outcome::Lives},
                      LightMoment{"green, rolling slowly", true, 10, SLOW_PUSH, Outcome::Lives},
                      LightMoment{"green ends after the wheel passed", false, -40, FULL_PUSH, Outcome::Lives},
                      LightMoment{"red just before the barrier", false, -4, FULL_PUSH, Outcome::EitherFairly},
                      LightMoment{"the second frame of red", false, 2, FULL_PUSH, Outcome::Dies},
                      LightMoment{"red, barrier closed", false, 20, SLOW_PUSH, Outcome::Dies}),
    [](const ::testing::TestParamInfo<LightMoment>& moment) {
        return "Moment" + std::to_string(moment.index);
    });

// --- the spiked tramline -----------------------------------------------------

struct SpikeRun {
    const char* name;
    float speed;   // the speed the finger keeps the wheel at on the way in
    bool survives; // a run slow enough to land on the spikes does not
};

void PrintTo(const SpikeRun& r, std::ostream* os) {
    *os << r.name;
}

class SpikeRunTest : public HazardPlayTest, public ::testing::WithParamInterface<SpikeRun> {
protected:
    void Find() {
        look = FindOnTrack<KillerLook>();
        ASSERT_NE(look, nullptr);
        spikes = look->GetGameObject().GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(spikes, nullptr);
        teeth = look->GetTransform().Find("Teeth");
        lit = look->GetTransform().Find("Teeth/Lit");
        ASSERT_NE(teeth, nullptr);
        ASSERT_NE(lit, nullptr);
        const engine::Transform& t = spikes->GetTransform();
        left = t.TransformPoint(engine::Vec3(spikes->offset() - spikes->size() * 0.5f, 0)).x;
        right = t.TransformPoint(engine::Vec3(spikes->offset() + spikes->size() * 0.5f, 0)).x;
        top = t.TransformPoint(engine::Vec3(spikes->offset() + spikes->size() * 0.5f, 0)).y;
    }

    // What the screen shows: the teeth at full height and red, or sunk and grey.
    bool ShownArmed() const {
        return teeth->localScale().y > 0.95f && lit->GetGameObject().activeInHierarchy();
    }
    bool ShownSafe() const {
        return teeth->localScale().y < 0.5f && !lit->GetGameObject().activeInHierarchy();
    }

    // True while the wheel touches the spikes' box (or all but: 2 cm).
    bool TouchesSpikes() const {
        const engine::Vec2 c = wheel->Body()->position();
        const float dx = std::max({left - c.x, 0.0f, c.x - right});
        const float dy = std::max(c.y - top, 0.0f);
        return std::hypot(dx, dy) < wheel->Collider()->radius() + 0.02f;
    }

    void OnDied() override {
        ++deaths;
        armedAtDeath = ShownArmed();
    }

    // Plays until the wheel is dead or past `x`, or the time is up, the
    // finger pushing whenever the wheel is slower than `speed` (negative:
    // backwards); counts the frames on which the wheel touched the spikes and
    // what they showed.
    void RollUntilPast(float x, float speed, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !wheel->IsDead(); ++i) {
            if (speed > 0 ? WheelX() > x : WheelX() < x)
                break;
            const float v = wheel->Body()->velocity().x;
            Frame(speed > 0 ? (v < speed ? FULL_PUSH : 0) : (v > speed ? -FULL_PUSH : 0));
            if (TouchesSpikes()) {
                ++touching;
                touchingSafe += ShownSafe() ? 1 : 0;
            }
        }
    }

    KillerLook* look = nullptr;
    engine::BoxCollider2D* spikes = nullptr;
    engine::Transform* teeth = nullptr;
    engine::Transform* lit = nullptr;
    float left = 0;
    float right = 0;
    float top = 0;
    bool armedAtDeath = false;
    int touching = 0;
    int touchingSafe = 0;
};

// The spikes show safe (sunk and grey) until the wheel passes the switch
// before them, and armed (standing, red, warning lights) from then until
// the switch after them. A wheel that rolls in slowly lands on them armed and
// dies; one at full speed jumps them, and rolled back over them once the
// switch behind has made them safe again it bumps over them unharmed.
TEST_P(SpikeRunTest, SpikesKillOnlyWhileShownArmed) {
    const SpikeRun& r = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartGame({ChunkType::TramlinWithSpikes, ChunkType::Soap}));
    ASSERT_NO_FATAL_FAILURE(Find());
    StepFrames(2);
    EXPECT_TRUE(ShownSafe()) << "spikes shown armed before their switch";
    EXPECT_FALSE(spikes->isTrigger());

    RollUntilPast(right + 3, r.speed, 10);
    std::printf("spikes from %.2f to %.2f\n", left, right);
    std::printf("%s: %s at x %.2f, touched the spikes on %d frames\n", r.name,
                wheel->IsDead() ? "died" : "passed", WheelX(), touching);
    if (!r.survives) {
        ASSERT_TRUE(wheel->IsDead()) << "rolled over armed spikes";
        EXPECT_TRUE(armedAtDeath) << "killed by spikes shown safe";
        return;
    }
    ASSERT_FALSE(wheel->IsDead());
    EXPECT_EQ(touching, 0) << "the jump touched the spikes";
    StepFrames(10);
    EXPECT_TRUE(ShownSafe()) << "spikes still shown armed past the switch behind them";

    // Brake and roll back over the spikes, now a harmless bump.
    RollUntilPast(left + 0.5f, -4, 10);
    for (int i = 0; i < 90 && !wheel->IsDead(); ++i) {
        Frame(0);
        if (TouchesSpikes()) {
            ++touching;
            touchingSafe += ShownSafe() ? 1 : 0;
        }
    }
    EXPECT_FALSE(wheel->IsDead()) << "killed by spikes shown safe";
    EXPECT_GT(touching, 0) << "the wheel never came back onto the spikes";
    EXPECT_EQ(touchingSafe, touching) << "the wheel touched spikes not shown safe";
}

INSTANTIATE_TEST_SUITE_P(InAndBack, SpikeRunTest,
                         ::testing::Values(SpikeRun{"full speed", 100, true},
                                           SpikeRun{"rolling in slowly", 3, false}),
                         [](const ::testing::TestParamInfo<SpikeRun>& run) {
                             return run.index == 0 ? "FullSpeed" : "Slowly";
                         });

} // namespace
