#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace physics_test {

// Records every trigger-enter it receives, with the other collider's tag.
class TriggerRecorder : public engine::Component {
public:
    std::vector<std::string> tags;
    // Optional reaction run inside the handler.
    std::function<void(engine::Collider2D&)> onEnter;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        tags.push_back(other.GetGameObject().tag());
        if (onEnter)
            onEnter(other);
    }
};

// The smallest track that shows the physics rules: a long floor along +x and
// helpers to place balls and boxes on it. Each frame is one fixed step.
class PhysicsTest : public testing_support::EngineTest {
protected:
    static constexpr double STEP = 0.02;

    // A solid floor whose top surface is at y = 0, from x = -50 to 50.
    static engine::GameObject* MakeFloor();
    // A dynamic ball of radius 0.5 resting on the floor at x.
    static engine::Rigidbody2D* MakeBall(float x, const std::string& name = "Ball");
    // A static box standing on the floor at x, with the given tag.
    static engine::BoxCollider2D* MakeBox(float x, const std::string& tag, bool trigger,
                                          engine::Transform* parent = nullptr);
    static void Steps(int count) { StepFrames(count, STEP); }
};

} // namespace physics_test
