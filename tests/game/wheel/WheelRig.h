#pragma once

#include "engine/anim/Animation.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/wheel/Wheel.h"
#include "game/wheel/WheelCollisions.h"

namespace wheel_tests {

// A wheel put together in code the way its template is: the body on the
// root, the collider and its collisions handler on a child, a camera anchor
// and a model, and an animation player holding the death clip.
struct WheelRig {
    engine::GameObject* root = nullptr;
    game::Wheel* wheel = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::CircleCollider2D* collider = nullptr;
    game::WheelCollisions* collisions = nullptr;
    engine::Transform* model = nullptr;
    engine::Animation* animation = nullptr;

    explicit WheelRig(float radius = 0.5f, bool active = true) {
        root = engine::GameObject::Create("Wheel");
        root->SetActive(false);
        body = root->AddComponent<engine::Rigidbody2D>();
        animation = root->AddComponent<engine::Animation>();
        engine::AnimationClip clip;
        clip.name = game::Wheel::WheelDead;
        engine::AnimationTrack squash;
        squash.target = "Model";
        squash.property = engine::AnimatedProperty::LocalScale;
        squash.keys = {{0, {1, 1, 1}}, {0.5f, {1.3f, 0.6f, 1.3f}}};
        clip.tracks.push_back(squash);
        animation->AddClip(clip);
        engine::GameObject* collisionObject = engine::GameObject::Create("Collisions", &root->transform());
        collisionObject->SetTag("Wheel");
        collider = collisionObject->AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(radius);
        collisions = collisionObject->AddComponent<game::WheelCollisions>();
        engine::GameObject* anchor = engine::GameObject::Create("CameraAnchor", &root->transform());
        model = &engine::GameObject::Create("Model", &root->transform())->transform();
        wheel = root->AddComponent<game::Wheel>();
        wheel->SetParts(body, collider, collisions, &anchor->transform(), model, animation);
        if (active)
            root->SetActive(true);
    }
};

} // namespace wheel_tests
