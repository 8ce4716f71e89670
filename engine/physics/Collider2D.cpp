#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>
#include <cmath>

namespace engine {
namespace {
// Changes smaller than these are rounding noise of the transform round trip
// (a body writes its pose back every step) and must not refresh the shape.
constexpr float POSITION_EPSILON = 1e-5f;
constexpr float ANGLE_EPSILON = 1e-5f;
constexpr float SCALE_EPSILON = 1e-6f;

float ZAngleRadians(const Quat& q) {
    return math::ToEuler(q).z * math::DEG2RAD;
}

// Wraps an angle in radians to (-pi, pi].
float WrapRadians(float a) {
    return math::DeltaAngle(0, a * math::RAD2DEG) * math::DEG2RAD;
}

bool Near(const Vec2& a, const Vec2& b, float epsilon) {
    return std::abs(a.x - b.x) <= epsilon && std::abs(a.y - b.y) <= epsilon;
}
} // namespace

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    if (!_registered) {
        PhysicsWorld::Add(*this);
        _registered = true;
    }
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
    if (_registered)
        PhysicsWorld::Remove(*this);
    _registered = false;
}

void Collider2D::OnDestroy() {
    OnDisable();
}

Rigidbody2D* Collider2D::ResolveOwner() const {
    Rigidbody2D* body = GetComponentInParent<Rigidbody2D>();
    return body && body->body() ? body : nullptr;
}

void Collider2D::Attach() {
    if (_fixture)
        return;
    b2World& world = PhysicsWorld::Get();
    _owner = ResolveOwner();
    b2Body* body = nullptr;
    if (_owner) {
        body = _owner->body();
    } else {
        const Transform& t = GetTransform();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(Vec2(t.position()));
        def.angle = ZAngleRadians(t.rotation());
        _staticBody = world.CreateBody(&def);
        body = _staticBody;
    }
    const ShapePose pose = ComputePose(*body);
    b2FixtureDef def;
    def.isSensor = _isTrigger;
    def.friction = _friction;
    def.restitution = _bounciness;
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    _fixture = CreateFixture(*body, def, pose);
    RememberBuilt(pose);
    _syncedVersion = GetTransform().worldVersion();
    if (_owner) {
        _owner->Attach(*this);
        _owner->ApplyMass();
    }
    WakeNeighbours();
}

void Collider2D::Detach() {
    if (_fixture && !_staticBody)
        _fixture->GetBody()->DestroyFixture(_fixture);
    _fixture = nullptr;
    if (_staticBody)
        PhysicsWorld::Get().DestroyBody(_staticBody);
    _staticBody = nullptr;
    if (_owner) {
        Rigidbody2D* owner = _owner;
        _owner = nullptr;
        owner->Detach(*this);
        owner->ApplyMass();
    }
}

void Collider2D::DropFixture() {
    if (_fixture && !_staticBody)
        _fixture->GetBody()->DestroyFixture(_fixture);
    _fixture = nullptr;
    _owner = nullptr;
}

void Collider2D::Reattach() {
    if (!_registered)
        return;
    Detach();
    Attach();
}

Collider2D::ShapePose Collider2D::ComputePose(const b2Body& body) const {
    const Transform& t = GetTransform();
    const Vec3 worldCenter = t.TransformPoint(Vec3(_offset, 0));
    const float bodyAngle = body.GetAngle();
    const Vec2 d = Vec2(worldCenter) - FromB2(body.GetPosition());
    const float c = std::cos(-bodyAngle);
    const float s = std::sin(-bodyAngle);
    ShapePose pose;
    pose.center = {c * d.x - s * d.y, s * d.x + c * d.y};
    pose.angle = WrapRadians(ZAngleRadians(t.rotation()) - bodyAngle);
    const Vec3 scale = t.lossyScale();
    pose.scale = {std::abs(scale.x), std::abs(scale.y)};
    return pose;
}

void Collider2D::PlaceStaticBody() {
    const Transform& t = GetTransform();
    const Vec2 position(t.position());
    const float angle = ZAngleRadians(t.rotation());
    if (Near(position, FromB2(_staticBody->GetPosition()), 0) && angle == _staticBody->GetAngle())
        return;
    _staticBody->SetTransform(ToB2(position), angle);
}

void Collider2D::RememberBuilt(const ShapePose& pose) {
    _builtPose = pose;
    _builtSize = ShapeSize();
    _builtOffset = _offset;
    _builtTrigger = _isTrigger;
    _builtFriction = _friction;
    _builtBounciness = _bounciness;
}

void Collider2D::SyncToWorld() {
    if (!_fixture)
        return;
    const std::uint64_t version = GetTransform().worldVersion();
    const bool moved = version != _syncedVersion;
    // Re-parenting may have put the collider under another body (or none).
    // A trigger switch rebuilds too: Box2D keeps an existing contact across
    // SetSensor, so a collider turning into a trigger while something touches
    // it would never report that entry.
    if ((moved && ResolveOwner() != _owner) || _isTrigger != _builtTrigger) {
        Reattach();
        return;
    }
    const bool shapeChanged = ShapeSize() != _builtSize || _offset != _builtOffset;
    const bool flagsChanged =
        _isTrigger != _builtTrigger || _friction != _builtFriction || _bounciness != _builtBounciness;
    if (!moved && !shapeChanged && !flagsChanged)
        return;

    b2Body* body = _fixture->GetBody();
    if (_staticBody && moved)
        PlaceStaticBody();
    const ShapePose pose = ComputePose(*body);
    const bool poseChanged = !Near(pose.center, _builtPose.center, POSITION_EPSILON) ||
                             std::abs(WrapRadians(pose.angle - _builtPose.angle)) > ANGLE_EPSILON ||
                             !Near(pose.scale, _builtPose.scale, SCALE_EPSILON);
    if (shapeChanged || poseChanged) {
        // Refreshed in place: the fixture keeps its contacts, so a trigger
        // that was already overlapped is not entered again.
        UpdateShape(*_fixture->GetShape(), pose);
        if (_owner)
            _owner->ApplyMass();
        // Setting the pose it already has makes Box2D refresh the broad-phase.
        body->SetTransform(body->GetPosition(), body->GetAngle());
    }
    _fixture->SetFriction(_friction);
    _fixture->SetRestitution(_bounciness);
    RememberBuilt(shapeChanged || poseChanged ? pose : _builtPose);
    _syncedVersion = version;
    // A body carrying its own colliders along needs no wake-up call.
    if ((moved && _staticBody) || shapeChanged || poseChanged || flagsChanged)
        WakeNeighbours();
}

void Collider2D::WakeNeighbours() const {
    if (!_fixture)
        return;
    const b2Body* body = _fixture->GetBody();
    b2AABB box;
    _fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    PhysicsWorld::WakeBodiesIn(box);
}

} // namespace engine
