/*
 * Drives one shine effect on an image through simulated seconds and checks, from the image's shine
 * vector, how a sweep, the wait after it, a stop and a reset show up.
 */
#include "engine/ui/ShineEffect.h"

#include "tests/support/EngineTest.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class ShineEffectTest : public testing_support::EngineTest {};
} // namespace

TEST_F(ShineEffectTest, SweepsAcrossThenWaitsAndStopsClean) {
    Image* image = testing_support::Ui::MakeImage(testing_support::Ui::MakeCanvas()->GetTransform(), Vec2(0),
                                                  {300, 100}, Color(1));
    auto* shine = image->GetGameObject().AddComponent<ShineEffect>();
    shine->duration = 1;
    shine->loopDelay = 1;
    StepSeconds(0.5);
    EXPECT_NEAR(image->shine.x, shine->location(), 1e-6f);
    EXPECT_NEAR(shine->location(), 0.5f, 0.03f) << "halfway through the sweep, the band is at the middle";
    EXPECT_GT(image->shine.z, 0);
    // With one second of sweep and one of wait, this lands at 1.5, inside the wait, and the 0.7
    // below lands at 2.2, in the second sweep.
    StepSeconds(1.0);
    EXPECT_EQ(image->shine.z, 0) << "between sweeps there is no band";
    StepSeconds(0.7);
    EXPECT_GT(image->shine.z, 0) << "the next sweep began";
    shine->Stop(true);
    EXPECT_EQ(image->shine, Vec4(0));
    StepSeconds(1);
    EXPECT_EQ(image->shine, Vec4(0));
    shine->Play(true);
    EXPECT_NEAR(shine->location(), -shine->width * 0.5f, 1e-6f) << "a reset sweep starts off the left edge";
}
