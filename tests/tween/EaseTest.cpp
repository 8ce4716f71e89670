/*
 * Checks the easing curves in two ways: at sample points against a table of expected values, and
 * at both ends, where the result must be exact. A last test turns each Ease into its name and
 * back, and confirms that unknown names give no value.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <gtest/gtest.h>

using namespace engine;

namespace {
struct EaseCase {
    Ease ease;
    float overshoot;
    float t;
    float expected;
};

// Values worked out by hand from the curves' definitions.
constexpr float S = DEFAULT_OVERSHOOT;
// For example, InBack with overshoot 10 at 0.5 is 0.25 * (11 * 0.5 - 10) = -1.125, and OutBack
// mirrors it: 1 + 1.125 = 2.125.
const EaseCase CASES[] = {
    {Ease::Linear, S, 0.3f, 0.3f},
    {Ease::OutQuad, S, 0.25f, 0.4375f},
    {Ease::OutQuad, S, 0.5f, 0.75f},
    {Ease::InOutQuad, S, 0.25f, 0.125f},
    {Ease::InOutQuad, S, 0.5f, 0.5f},
    {Ease::InOutQuad, S, 0.75f, 0.875f},
    {Ease::InCirc, S, 0.5f, 0.1339746f},
    {Ease::InCirc, S, 0.75f, 0.3385622f},
    {Ease::InBack, S, 0.25f, -0.0641366f},
    {Ease::InBack, S, 0.5f, -0.0876975f},
    {Ease::InBack, S, 0.75f, 0.1825903f},
    {Ease::OutBack, S, 0.25f, 0.8174097f},
    {Ease::OutBack, S, 0.5f, 1.0876975f},
    {Ease::OutBack, S, 0.9f, 1.0143142f},
    // InOutBack scales the overshoot by 1.525.
    {Ease::InOutBack, S, 0.25f, -0.0996818f},
    {Ease::InOutBack, S, 0.5f, 0.5f},
    {Ease::InOutBack, S, 0.75f, 1.0996818f},
    // A larger overshoot swings further; none at all leaves a plain cubic.
    {Ease::InBack, 10, 0.5f, -1.125f},
    {Ease::OutBack, 10, 0.5f, 2.125f},
    {Ease::InOutBack, 10, 0.25f, -0.890625f},
    {Ease::InOutBack, 10, 0.75f, 1.890625f},
    {Ease::InOutBack, 0, 0.25f, 0.0625f},
    // OutBounce, one point on each of its four arcs.
    {Ease::OutBounce, S, 0.2f, 0.3025f},
    {Ease::OutBounce, S, 0.5f, 0.765625f},
    {Ease::OutBounce, S, 0.8f, 0.94f},
    {Ease::OutBounce, S, 0.95f, 0.9845313f},
};

// Kept by hand: a curve added to Ease is covered by the end point and name tests only once it is
// listed here.
constexpr std::array ALL{Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::InCirc,
                         Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::OutBounce};
} // namespace

TEST(Ease, EveryCurveMatchesItsDefinition) {
    for (const EaseCase& c : CASES)
        EXPECT_NEAR(EaseValue(c.ease, c.t, c.overshoot), c.expected, 2e-6f)
            << EnumNameView(c.ease) << " at " << c.t << " with overshoot " << c.overshoot;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : ALL)
        for (float s : {DEFAULT_OVERSHOOT, 10.0f}) {
            // Compared without tolerance, though a negative zero still passes because it equals 0.
            EXPECT_EQ(EaseValue(e, 0, s), 0.0f) << EnumNameView(e);
            EXPECT_EQ(EaseValue(e, 1, s), 1.0f) << EnumNameView(e);
        }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (Ease e : ALL)
        EXPECT_EQ(EnumFromName<Ease>(EnumNameView(e)), e);
    // A literal pins the spelling, which the round trip alone would not notice changing; matching
    // is case-sensitive.
    EXPECT_EQ(EnumFromName<Ease>("OutBack"), Ease::OutBack);
    EXPECT_FALSE(EnumFromName<Ease>("outback").has_value());
    EXPECT_FALSE(EnumFromName<Ease>("").has_value());
}
