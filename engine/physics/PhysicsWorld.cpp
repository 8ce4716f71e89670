#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>
#include <memory>
#include <vector>

namespace engine {
namespace {

// A trigger contact that began during the step, held by weak references so
// that a handler destroying either side leaves nothing dangling.
struct TriggerContact {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
};

// Queues the beginnings of trigger contacts. Box2D calls it from inside the
// step, where the world is locked and no game code may run.
class TriggerListener : public b2ContactListener {
public:
    std::vector<TriggerContact>* queue = nullptr;

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor())
            return;
        auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
        if (a && b)
            queue->push_back({Ref<Collider2D>(a), Ref<Collider2D>(b)});
    }
};

// Collects the dynamic bodies touched by a box query.
class WakeQuery : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() == b2_dynamicBody && body->IsEnabled())
            body->SetAwake(true);
        return true;
    }
};

struct State {
    std::unique_ptr<b2World> world;
    TriggerListener listener;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    // Contacts of the step being simulated, and of the step being delivered:
    // two buffers swapped so neither reallocates in steady play.
    std::vector<TriggerContact> pending;
    std::vector<TriggerContact> delivering;
    std::vector<Ref<Component>> receivers;
    ScopedConnection hook;
};

State& S() {
    static State state;
    return state;
}

void ResetPhysics() {
    State& s = S();
    s.hook.Disconnect();
    // The scene is emptied first (its reset runs earlier), so every body and
    // collider has already taken itself out; what is left is only the world.
    s.bodies.clear();
    s.colliders.clear();
    s.pending.clear();
    s.delivering.clear();
    s.receivers.clear();
    s.world.reset();
}

const ResetHook RESET{ResetPhysics};

// Sends OnTriggerEnter2D(other) to every component of `object`, re-checking
// before each call that the receiver and the other collider still exist and
// that the receiving object is still active (a handler may have changed that).
void SendTriggerEnter(GameObject& object, const Ref<Collider2D>& other) {
    State& s = S();
    const std::size_t first = s.receivers.size();
    for (const auto& c : object.components())
        s.receivers.emplace_back(c.get());
    const Ref<GameObject> receiver(&object);
    for (std::size_t i = first; i < s.receivers.size(); ++i) {
        Component* component = s.receivers[i].Get();
        Collider2D* otherCollider = other.Get();
        GameObject* target = receiver.Get();
        if (!otherCollider || !target || !target->activeInHierarchy())
            break;
        if (component && !component->IsDestroyed())
            component->OnTriggerEnter2D(*otherCollider);
    }
    s.receivers.resize(first);
}

// Delivers one side of a contact: to the collider's object, and to the
// object of its body when that is a different (ancestor) object.
void DeliverSide(const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    Collider2D* collider = self.Get();
    if (!collider || !other.Get())
        return;
    GameObject& object = collider->GetGameObject();
    Rigidbody2D* body = collider->attachedRigidbody();
    const Ref<GameObject> bodyObject(body && &body->GetGameObject() != &object ? &body->GetGameObject()
                                                                               : nullptr);
    SendTriggerEnter(object, other);
    if (GameObject* o = bodyObject.Get())
        SendTriggerEnter(*o, other);
}

void DeliverTriggers() {
    State& s = S();
    std::swap(s.pending, s.delivering);
    for (std::size_t i = 0; i < s.delivering.size(); ++i) {
        const TriggerContact contact = s.delivering[i];
        DeliverSide(contact.a, contact.b);
        DeliverSide(contact.b, contact.a);
    }
    s.delivering.clear();
}

} // namespace

b2World& PhysicsWorld::Get() {
    State& s = S();
    if (!s.world) {
        s.world = std::make_unique<b2World>(ToB2(Physics2D::gravity()));
        s.listener.queue = &s.pending;
        s.world->SetContactListener(&s.listener);
        s.pending.reserve(64);
        s.delivering.reserve(64);
        s.receivers.reserve(32);
    }
    if (!s.hook.Connected())
        s.hook = World::AddHook(FramePhase::PhysicsStep, [] { PhysicsWorld::Step(Time::fixedDeltaTime()); });
    return *s.world;
}

void PhysicsWorld::Add(Rigidbody2D& body) {
    S().bodies.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    std::erase(S().bodies, &body);
}

void PhysicsWorld::Add(Collider2D& collider) {
    State& s = S();
    collider._registryIndex = s.colliders.size();
    s.colliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    State& s = S();
    const std::size_t i = collider._registryIndex;
    if (i >= s.colliders.size() || s.colliders[i] != &collider)
        return;
    s.colliders[i] = s.colliders.back();
    s.colliders[i]->_registryIndex = i;
    s.colliders.pop_back();
}

void PhysicsWorld::WakeBodiesIn(const b2AABB& box) {
    WakeQuery query;
    Get().QueryAABB(&query, box);
}

void PhysicsWorld::Step(float seconds) {
    State& s = S();
    b2World& world = Get();
    // Bodies first: colliders are placed relative to their body's pose.
    for (Rigidbody2D* body : s.bodies)
        body->SyncFromTransform();
    // A re-attach inside the loop may move entries; walk by index.
    for (std::size_t i = 0; i < s.colliders.size(); ++i)
        s.colliders[i]->SyncToWorld();
    world.Step(seconds, Physics2D::velocityIterations(), Physics2D::positionIterations());
    for (Rigidbody2D* body : s.bodies)
        body->WriteToTransform();
    DeliverTriggers();
}

void PhysicsWorld::ApplySettings() {
    if (S().world)
        S().world->SetGravity(ToB2(Physics2D::gravity()));
}

} // namespace engine
