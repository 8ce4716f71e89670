/*
 * Keeps the 2D physics settings in one shared block and passes gravity changes and steps on to
 * PhysicsWorld, which reads the settings back through these getters.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Reset.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {
namespace {
struct Settings {
    Vec2 gravity = Physics2D::DEFAULT_GRAVITY;
    int velocityIterations = Physics2D::DEFAULT_VELOCITY_ITERATIONS;
    int positionIterations = Physics2D::DEFAULT_POSITION_ITERATIONS;
};

Settings& S() {
    static Settings settings;
    return settings;
}

const ResetHook RESET{[] { S() = Settings{}; }};
} // namespace

Vec2 Physics2D::gravity() {
    return S().gravity;
}

void Physics2D::SetGravity(const Vec2& gravity) {
    S().gravity = gravity;
    // Must follow the store, since ApplySettings reads gravity() back; with no world yet it does
    // nothing, and creation uses the stored value.
    PhysicsWorld::ApplySettings();
}

int Physics2D::velocityIterations() {
    return S().velocityIterations;
}
void Physics2D::SetVelocityIterations(int iterations) {
    // Needs no push to the world: Step reads the count on each call.
    S().velocityIterations = std::max(1, iterations);
}
int Physics2D::positionIterations() {
    return S().positionIterations;
}
void Physics2D::SetPositionIterations(int iterations) {
    S().positionIterations = std::max(1, iterations);
}

void Physics2D::Simulate(float seconds) {
    PhysicsWorld::Step(seconds);
}

} // namespace engine
