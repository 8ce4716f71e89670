/*
 * Runs a TrafficLift, built in code from two lamps, two glow objects, a box collider and a Plato
 * plate, through its red and green phases. The fixture assembles everything under an inactive
 * root, hands the parts over and activates the root last, so a test begins at the start of a red
 * phase. Tests move time with StepSeconds or StepFrames, then compare the light's own report with
 * the state of its parts.
 */
#include "game/objects/obstacles/TrafficLift.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/objects/obstacles/Plato.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class TrafficLiftTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::GameObject::Create("TrafficLight");
        root->SetActive(false);
        parts.topLamp =
            engine::GameObject::Create("Red", &root->transform())->AddComponent<engine::SpriteRenderer>();
        parts.downLamp =
            engine::GameObject::Create("Green", &root->transform())->AddComponent<engine::SpriteRenderer>();
        parts.topSphere = engine::GameObject::Create("RedGlow", &root->transform());
        parts.downSphere = engine::GameObject::Create("GreenGlow", &root->transform());
        collider = root->AddComponent<engine::BoxCollider2D>();
        parts.collider = collider;
        engine::GameObject* plate = engine::GameObject::Create("Plate", &root->transform());
        plato = plate->AddComponent<Plato>();
        // These two rotations are the ends that PlateAngle reads later: 0 on red and -90 on green.
        plato->SetParts(&plate->transform(), {0, 0, 0}, {0, 0, -90}, 0.25f);
        parts.plato = plato;
        light = root->AddComponent<TrafficLift>();
        light->SetParts(parts, 2.0f);
        // Activated last, so that the light starts with its parts and its 2 s period already set.
        root->SetActive(true);
    }

    // True when everything shows the red phase.
    void ExpectRed(bool red) {
        EXPECT_EQ(light->IsRedSignal(), red);
        EXPECT_EQ(parts.topLamp->enabled(), red);
        // During the blinking, ExpectRed(false) passes only at a moment when the green lamp is
        // lit, as it is at 3.95 s.
        EXPECT_EQ(parts.downLamp->enabled(), !red);
        EXPECT_EQ(parts.topSphere->activeSelf(), red);
        EXPECT_EQ(parts.downSphere->activeSelf(), !red);
        EXPECT_EQ(collider->enabled(), !red);
    }

    float PlateAngle() const {
        // The signed difference from 0 turns an Euler angle stored as 270 into -90.
        return engine::math::DeltaAngle(0, plato->GetTransform().localEulerAngles().z);
    }

    engine::GameObject* root = nullptr;
    TrafficLift* light = nullptr;
    Plato* plato = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    TrafficLift::Parts parts;
};

} // namespace

TEST_F(TrafficLiftTest, PhasesAlternateEveryPeriodStartingRed) {
    ExpectRed(true);
    // The checks sit 50 ms before and after each switch at 2, 4 and 6 s, so a phase of the wrong
    // length shows while small rounding in the steps does not.
    StepSeconds(1.95);
    ExpectRed(true);
    StepSeconds(0.1); // 2.05
    ExpectRed(false);
    StepSeconds(0.5);
    EXPECT_NEAR(PlateAngle(), -90, 1e-3f); // the plate lies down on green
    StepSeconds(1.4);                      // 3.95
    ExpectRed(false);
    StepSeconds(0.1); // 4.05
    ExpectRed(true);
    StepSeconds(0.5);
    EXPECT_NEAR(PlateAngle(), 0, 1e-3f);
    StepSeconds(1.4); // 5.95
    ExpectRed(true);
    StepSeconds(0.1); // 6.05
    ExpectRed(false);
}

TEST_F(TrafficLiftTest, ResetDuringGreenStartsAFreshRedPhase) {
    StepSeconds(3); // green since 2
    ExpectRed(false);
    light->ResetState();
    ExpectRed(true);
    // The clock reads 4.9 s here and 5.1 s after the next step; the switch belongs at 5 s.
    StepSeconds(1.9);
    ExpectRed(true); // not at 4: a full period after the reset
    StepSeconds(0.2);
    ExpectRed(false);
}

TEST_F(TrafficLiftTest, ActivationRestartsAtRed) {
    StepSeconds(2.5);
    ExpectRed(false);
    root->SetActive(false);
    root->SetActive(true);
    ExpectRed(true);
    // A timer left over from before the deactivation would switch 1.5 s in, at 4 s.
    StepSeconds(1.9);
    ExpectRed(true);
}

// Through the last half second of green the green lamp goes off and on four
// times, so red is seen coming; the phases keep the length the data sets, and
// what kills follows the phase, not the blinking lamp.
TEST_F(TrafficLiftTest, TheGreenLampBlinksThroughTheLastHalfSecondOfGreenAndThePhasesKeepTheirLength) {
    int greenAt = -1;
    int redAgainAt = -1;
    int firstBlinkAt = -1;
    int blinksOff = 0;
    bool wasLit = false;
    // Five seconds at 60 frames each leave room for one red and one green phase of 2 s; the loop
    // ends early once red returns.
    for (int frame = 1; frame <= 5 * 60 && redAgainAt < 0; ++frame) {
        StepFrames(1);
        if (light->IsRedSignal()) {
            if (greenAt >= 0)
                redAgainAt = frame;
            EXPECT_FALSE(parts.downLamp->enabled());
            continue;
        }
        if (greenAt < 0)
            greenAt = frame;
        EXPECT_TRUE(collider->enabled()) << "the phase follows the lamp's blinking";
        const bool lit = parts.downLamp->enabled();
        EXPECT_EQ(parts.downSphere->activeSelf(), lit);
        EXPECT_EQ(light->IsGreenLampLit(), lit);
        // Counts only changes from lit to dark. wasLit starts false, so the first green frame
        // cannot count as a blink.
        if (wasLit && !lit) {
            ++blinksOff;
            if (firstBlinkAt < 0)
                firstBlinkAt = frame;
        }
        wasLit = lit;
    }
    ASSERT_GE(greenAt, 0);
    ASSERT_GE(redAgainAt, 0);
    EXPECT_NEAR(greenAt, 120, 1) << "red lasted other than 2 s";
    EXPECT_NEAR(redAgainAt - greenAt, 120, 1) << "green lasted other than 2 s";
    EXPECT_EQ(blinksOff, 4);
    // The warning opens with the lamp going dark, so the first dark frame marks its start to
    // within one frame.
    EXPECT_NEAR(redAgainAt - firstBlinkAt, TrafficLift::WARNING_SECONDS * 60, 1);
}
