#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <box2d/b2_body.h>

namespace engine {
namespace {
// Angle in degrees of a rotation about z, as 2D physics sees a 3D rotation.
float ZAngle(const Quat& q) {
    return math::ToEuler(q).z;
}

// Rotational inertia for a body without area (no colliders, or only
// triggers): that of a small disc, so that the body can still turn.
float FallbackInertia(float mass) {
    return 0.5f * mass * 0.25f;
}
} // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::SetMass(float mass) {
    if (!(mass > 0)) {
        Log::ErrorF("Rigidbody2D: mass must be positive, got {}", mass);
        return;
    }
    _mass = mass;
    ApplySettings();
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    ApplySettings();
}

void Rigidbody2D::SetLinearDamping(float damping) {
    _linearDamping = std::max(0.0f, damping);
    ApplySettings();
}

void Rigidbody2D::SetAngularDamping(float damping) {
    _angularDamping = std::max(0.0f, damping);
    ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (freeze)
        _angularVelocity = 0;
    ApplySettings();
}

Vec2 Rigidbody2D::velocity() const {
    return _body ? FromB2(_body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::SetVelocity(const Vec2& velocity) {
    _velocity = velocity;
    if (_body)
        _body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return _body ? _body->GetAngularVelocity() * math::RAD2DEG : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = _freezeRotation ? 0.0f : degreesPerSecond;
    if (_body)
        _body->SetAngularVelocity(_angularVelocity * math::DEG2RAD);
}

Vec2 Rigidbody2D::position() const {
    return _body ? FromB2(_body->GetPosition()) : Vec2(GetTransform().position());
}

float Rigidbody2D::rotation() const {
    return _body ? _body->GetAngle() * math::RAD2DEG : ZAngle(GetTransform().rotation());
}

bool Rigidbody2D::IsAwake() const {
    return _body && _body->IsEnabled() && _body->IsAwake();
}

void Rigidbody2D::AddForce(const Vec2& force, ForceMode2D mode) {
    if (!_body || !_body->IsEnabled())
        return;
    if (mode == ForceMode2D::Force)
        _body->ApplyForceToCenter(ToB2(force), true);
    else
        _body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::Awake() {
    CreateBody();
}

void Rigidbody2D::OnEnable() {
    if (!_body)
        CreateBody();
    // Moved while out of the world: start from where the object is now.
    SyncFromTransform();
    _body->SetEnabled(true);
    _body->SetAwake(true);
}

void Rigidbody2D::OnDisable() {
    if (_body)
        _body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

void Rigidbody2D::CreateBody() {
    if (!(_mass > 0)) {
        Log::ErrorF("Rigidbody2D '{}': mass must be positive, got {}; using 1", GetGameObject().name(),
                    _mass);
        _mass = 1;
    }
    b2World& world = PhysicsWorld::Get();
    const Transform& t = GetTransform();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(Vec2(t.position()));
    def.angle = ZAngle(t.rotation()) * math::DEG2RAD;
    def.linearVelocity = ToB2(_velocity);
    def.angularVelocity = _angularVelocity * math::DEG2RAD;
    def.enabled = false;
    _body = world.CreateBody(&def);
    _syncedVersion = t.worldVersion();
    PhysicsWorld::Add(*this);
    _registered = true;
    ApplySettings();
    GatherColliders();
}

void Rigidbody2D::DestroyBody() {
    if (!_body)
        return;
    // Keep the motion in case a collider or a later body asks for it.
    _velocity = FromB2(_body->GetLinearVelocity());
    _angularVelocity = _body->GetAngularVelocity() * math::RAD2DEG;
    // The colliders lose their fixtures with the body; the survivors find a
    // new owner (an outer body, or none).
    const std::vector<Collider2D*> colliders = _colliders;
    for (Collider2D* c : colliders)
        c->DropFixture();
    _colliders.clear();
    PhysicsWorld::Get().DestroyBody(_body);
    _body = nullptr;
    if (_registered)
        PhysicsWorld::Remove(*this);
    _registered = false;
    for (Collider2D* c : colliders)
        if (c->isActiveAndEnabled() && !c->GetGameObject().IsDestroyed())
            c->Reattach();
}

void Rigidbody2D::GatherColliders() {
    std::vector<Collider2D*> subtree;
    GetGameObject().GetComponentsInChildren(subtree, true);
    for (Collider2D* c : subtree)
        if (c->attachedRigidbody() != this)
            c->Reattach();
}

void Rigidbody2D::Attach(Collider2D& collider) {
    if (std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end())
        _colliders.push_back(&collider);
}

void Rigidbody2D::Detach(Collider2D& collider) {
    std::erase(_colliders, &collider);
}

void Rigidbody2D::ApplyMass() {
    if (!_body)
        return;
    // Box2D derives mass from the fixtures' areas; keep their centre and
    // inertia distribution but scale the total to the mass of this body.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    // A dynamic body always reports a positive mass (Box2D uses 1 when the
    // fixtures have none).
    const float k = _mass / data.mass;
    data.mass = _mass;
    data.I *= k;
    if (data.I <= 0)
        data.I = FallbackInertia(_mass) + _mass * b2Dot(data.center, data.center);
    _body->SetMassData(&data);
    _appliedMass = _mass;
}

void Rigidbody2D::ApplySettings() {
    if (!_body)
        return;
    _body->SetGravityScale(_gravityScale);
    _body->SetLinearDamping(_linearDamping);
    _body->SetAngularDamping(_angularDamping);
    if (_body->IsFixedRotation() != _freezeRotation)
        _body->SetFixedRotation(_freezeRotation);
    if (_freezeRotation)
        _body->SetAngularVelocity(0);
    ApplyMass();
    _appliedGravityScale = _gravityScale;
    _appliedLinearDamping = _linearDamping;
    _appliedAngularDamping = _angularDamping;
    _appliedFreezeRotation = _freezeRotation;
}

void Rigidbody2D::SyncFromTransform() {
    if (!_body)
        return;
    if (_mass != _appliedMass || _gravityScale != _appliedGravityScale ||
        _linearDamping != _appliedLinearDamping || _angularDamping != _appliedAngularDamping ||
        _freezeRotation != _appliedFreezeRotation) {
        if (!(_mass > 0)) {
            Log::ErrorF("Rigidbody2D '{}': mass must be positive, got {}", GetGameObject().name(), _mass);
            _mass = _appliedMass > 0 ? _appliedMass : 1.0f;
        }
        ApplySettings();
    }
    const Transform& t = GetTransform();
    const std::uint64_t version = t.worldVersion();
    if (version == _syncedVersion)
        return;
    _body->SetTransform(ToB2(Vec2(t.position())), ZAngle(t.rotation()) * math::DEG2RAD);
    _body->SetAwake(true);
    _syncedVersion = version;
}

void Rigidbody2D::WriteToTransform() {
    if (!_body || !_body->IsEnabled())
        return;
    Transform& t = GetTransform();
    const Vec3 p = t.position();
    const b2Vec2 bp = _body->GetPosition();
    if (bp.x != p.x || bp.y != p.y)
        t.SetPosition(Vec3(bp.x, bp.y, p.z));
    // Replace only the turn about z: with rotations applied z first, that is a
    // turn about the object's own z axis.
    const Quat q = t.rotation();
    const float turn = _body->GetAngle() * math::RAD2DEG - ZAngle(q);
    if (std::abs(math::DeltaAngle(0, turn)) > 1e-4f)
        t.SetRotation(q * glm::angleAxis(turn * math::DEG2RAD, Vec3(0, 0, 1)));
    _syncedVersion = t.worldVersion();
}

} // namespace engine
