/*
 * Checks how an exit marker turns with its chunk: an angle is first snapped to a quarter turn,
 * then the marker is swung about the chunk's origin by that angle plus the quarter turns of the
 * chosen direction. The expected pose is worked out separately with a quaternion and compared
 * within a small tolerance.
 */
#include "game/level/NextPosition.h"

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vec3;

namespace {
class NextPositionTest : public testing_support::EngineTest {};
} // namespace

TEST_F(NextPositionTest, AnglesSnapToTheNearestQuarterTurnKeepingTheirSign) {
    // An angle exactly halfway goes to the lower multiple here: 45 / 90 = 0.5 gives 0 and 405 / 90
    // = 4.5 gives 360. Full turns are kept, so 360 does not become 0.
    const std::vector<std::pair<float, float>> table{{140, 180}, {-140, -180}, {-100, -90}, {45, 0},
                                                     {46, 90},   {-45, 0},     {0, 0},      {90, 90},
                                                     {360, 360}, {405, 360}};
    for (const auto& [angle, snapped] : table)
        EXPECT_EQ(NextPosition::SnapAngle(angle), snapped) << angle;
}

TEST_F(NextPositionTest, RotateTurnsTheMarkerAboutTheChunksOrigin) {
    engine::GameObject* chunk = engine::GameObject::Create("Chunk");
    chunk->transform().SetPosition(Vec3(10, 0, 0));
    engine::GameObject* exit = engine::GameObject::Create("Exit", &chunk->transform());
    exit->transform().SetLocalPosition(Vec3(5, 0, 0));
    exit->transform().SetLocalEulerAngles(Vec3(0, 30, 0)); // reset by Rotate before it turns
    auto* marker = exit->AddComponent<NextPosition>();

    // A turn of -(snapped + 90 * direction) degrees about world up through the chunk's origin.
    struct Case {
        Rotate rotate;
        float angle;
        float turn;
    };
    // The directions count 0 to 3 from forward to left. For back with -100 the snapped angle is
    // -90, so the turn is -(-90 + 90 * 2) = -90.
    const std::vector<Case> cases{{Rotate::forward, 140, -180},
                                  {Rotate::rigth, 0, -90},
                                  {Rotate::back, -100, -90},
                                  {Rotate::left, 45, -270}};
    for (const Case& c : cases) {
        // Rotate moves the marker, so without this the turns of successive cases would add up.
        exit->transform().SetLocalPosition(Vec3(5, 0, 0));
        marker->Rotate(c.rotate, c.angle);
        const engine::Quat q = engine::math::Euler(0, c.turn, 0);
        const Vec3 expected = Vec3(10, 0, 0) + q * Vec3(5, 0, 0);
        EXPECT_NEAR(glm::distance(exit->transform().position(), expected), 0.0f, 1e-4f) << c.turn;
        // A quaternion and its negative describe the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(exit->transform().rotation(), q)), 1.0f, 1e-5f) << c.turn;
    }
}
