/*
 * Builds the floor, balls and boxes of the physics tests, with heights chosen so that they touch
 * at y = 0 without a drop.
 */
#include "tests/physics/PhysicsScene.h"

using namespace engine;

namespace physics_test {

GameObject* PhysicsTest::MakeFloor() {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider2D>()->SetSize({100, 1});
    return floor;
}

Rigidbody2D* PhysicsTest::MakeBall(float x, const std::string& name) {
    GameObject* ball = GameObject::Create(name);
    ball->SetTag("Wheel");
    ball->transform().SetPosition({x, 0.5f, 0});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    return ball->AddComponent<Rigidbody2D>();
}

BoxCollider2D* PhysicsTest::MakeBox(float x, const std::string& tag, bool trigger, Transform* parent) {
    GameObject* box = GameObject::Create(tag, parent);
    box->SetTag(tag);
    // Set in world space after parenting, so x holds under any parent. Half the height of 2 puts
    // the centre at 1.
    box->transform().SetPosition({x, 1, 0});
    auto* collider = box->AddComponent<BoxCollider2D>();
    collider->SetSize({1, 2});
    collider->SetIsTrigger(trigger);
    return collider;
}

} // namespace physics_test
