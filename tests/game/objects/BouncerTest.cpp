/*
 * Steps simulated time and reads an object's scale to check the shape of Bouncer's pulse and what
 * starts or stops it. Activation, deactivation and direct calls are each tried. Scale() reads
 * through the shared bouncer pointer, so a test must assign it first.
 */
#include "game/objects/obstacles/Bouncer.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace game;

namespace {
class BouncerTest : public testing_support::EngineTest {
protected:
    float Scale() const { return bouncer->GetTransform().localScale().x; }
    Bouncer* bouncer = nullptr;
};
} // namespace

TEST_F(BouncerTest, DefaultsGrowInOneSecondAndShrinkInHalfAndRepeat) {
    engine::GameObject* o = engine::GameObject::Create("Hint");
    bouncer = o->AddComponent<Bouncer>();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    StepSeconds(0.5);
    // Half-way up an InCirc curve.
    EXPECT_NEAR(Scale(), 1.0f + 0.1f * engine::EaseValue(engine::Ease::InCirc, 0.5f), 0.004f);
    StepSeconds(0.5);
    EXPECT_NEAR(Scale(), 1.1f, 0.002f);
    StepSeconds(0.25);
    // Half-way through the 0.5 s shrink. OutBack overshoots its target, so the scale can dip below
    // 1.0 before it settles there.
    EXPECT_NEAR(Scale(), 1.1f - 0.1f * engine::EaseValue(engine::Ease::OutBack, 0.5f), 0.01f);
    StepSeconds(0.25);
    EXPECT_NEAR(Scale(), 1.0f, 0.01f);
    // A second pulse climbs to the high scale again.
    float highest = 0;
    for (int frame = 0; frame < 66; ++frame) {
        StepFrames(1);
        highest = std::max(highest, Scale());
    }
    EXPECT_NEAR(highest, 1.1f, 0.002f);
}

TEST_F(BouncerTest, DeactivationStopsThePulse) {
    engine::GameObject* o = engine::GameObject::Create("Hint");
    bouncer = o->AddComponent<Bouncer>();
    StepSeconds(0.5);
    o->SetActive(false);
    // About 1.013, since InCirc at one half is 1 - sqrt(0.75), or 0.134. Stopping freezes the
    // scale where it is.
    const float held = Scale();
    EXPECT_FALSE(bouncer->IsBouncing());
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Scale(), held);
    o->SetActive(true); // becoming active starts over from the low scale
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(bouncer->IsBouncing());
}

TEST_F(BouncerTest, WithoutStartBounceItWaitsForACall) {
    engine::GameObject* o = engine::GameObject::Create("Hint");
    // Kept inactive so that the flag is cleared before activation could start a pulse.
    o->SetActive(false);
    bouncer = o->AddComponent<Bouncer>();
    bouncer->SetStartBounce(false);
    o->SetActive(true);
    StepSeconds(0.5);
    EXPECT_FALSE(bouncer->IsBouncing());
    bouncer->StartBounce();
    StepSeconds(1.0);
    EXPECT_NEAR(Scale(), 1.1f, 0.002f);
    bouncer->StopBounce();
    // A running pulse would be over half-way through its shrink by now.
    StepSeconds(0.3);
    EXPECT_NEAR(Scale(), 1.1f, 0.002f);
}
