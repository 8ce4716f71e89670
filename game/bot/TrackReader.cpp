/*
 * Turns the laid level into the TrackView the bot steers by. Read finds the way builder and its
 * wheel, calls Gather only when the builder, the wheel or the chunk list differs from the last
 * gathering, then fills the view from the remembered parts. Gather sorts colliders by tag into
 * finishes and killers, leaving out killer boxes that belong to a light or a jump. Positions and
 * shown states are read again on each call, while ramp positions and the crushable count stay as
 * gathered.
 */
#include "game/bot/TrackReader.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "game/level/BaseChunk.h"
#include "game/level/WayBuilder.h"
#include "game/objects/crush/Crush.h"
#include "game/objects/obstacles/KillerEnabler.h"
#include "game/objects/obstacles/TrafficLift.h"
#include "game/wheel/Wheel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {
constexpr const char* TAG_KILLER = "Killer";
constexpr const char* TAG_FINISH = "Finish";
// A light whose hazard boxes cannot be measured blocks this much track around it.
constexpr float LIGHT_HALF_WIDTH = 0.6f;

// Starts inverted, min above max, so the first Add sets both ends and a span that got no point
// reads as empty.
struct Span {
    float min = std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::lowest();
    bool empty() const { return min > max; }
    void Add(float x) {
        min = std::min(min, x);
        max = std::max(max, x);
    }
};

// The collider's extent along the track, in world units.
Span ExtentX(const engine::Collider2D& collider) {
    Span span;
    const engine::Transform& t = collider.GetTransform();
    if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
        // All four corners go through the transform because a rotated box reaches differently
        // along x: one 2 wide and 0.5 high, turned a quarter, spans only 0.5.
        const engine::Vec2 half = box->size() * 0.5f;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                span.Add(
                    t.TransformPoint(engine::Vec3(box->offset() + engine::Vec2(sx * half.x, sy * half.y), 0))
                        .x);
    } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
        // A circle takes the larger of the x and y scales, signs dropped, so a mirrored or
        // unevenly scaled one is never measured too small: radius 0.5 at scale (-2, 1) gives 1.
        const engine::Vec3 scale = t.lossyScale();
        const float r = circle->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
        const float x = t.TransformPoint(engine::Vec3(circle->offset(), 0)).x;
        span.Add(x - r);
        span.Add(x + r);
    } else {
        // Other shapes give a zero-width span at their position, so the result is never empty.
        span.Add(t.position().x);
    }
    return span;
}

// Spikes that a switch arms belong to a jump: the wheel flies over them.
bool IsJumpHazard(const engine::Collider2D& c) {
    // The switch is looked for under the collider's parent, inactive ones included, so it may be a
    // sibling of the spikes. A collider without a parent never counts as a jump hazard.
    const engine::Transform* group = c.GetTransform().parent();
    return group && !group->GetGameObject().GetComponentsInChildren<KillerEnabler>(true).empty();
}

bool IsShown(const engine::Component& c) {
    return c.isActiveAndEnabled();
}
} // namespace

void TrackReader::Gather(WayBuilder& way) {
    _way = &way;
    _wheel = way.GetWheel();
    // This copy is what Read compares with the builder's list to notice a newly laid level.
    _chunks = way.Chunks;
    _lights.clear();
    _killers.clear();
    _finishes.clear();
    _ramps.clear();
    _crushables = 0;
    for (BaseChunk* chunk : _chunks) {
        const engine::GameObject& object = chunk->GetGameObject();
        for (const TrafficLift* light : object.GetComponentsInChildren<TrafficLift>())
            _lights.push_back(light);
        for (const KillerEnabler* arm : object.GetComponentsInChildren<KillerEnabler>())
            _ramps.push_back(arm->GetTransform().position().x);
        // Inactive colliders are kept: switches and lights turn them on and off.
        for (const engine::Collider2D* c : object.GetComponentsInChildren<engine::Collider2D>(true)) {
            const engine::GameObject& owner = c->GetGameObject();
            if (owner.CompareTag(TAG_FINISH))
                _finishes.push_back(c);
            else if (owner.CompareTag(TAG_KILLER) && !c->GetComponentInParent<TrafficLift>() &&
                     !IsJumpHazard(*c))
                _killers.push_back(c);
        }
        _crushables += static_cast<int>(object.GetComponentsInChildren<Crush>().size());
    }
    std::sort(_ramps.begin(), _ramps.end());
}

TrackView TrackReader::Read() {
    TrackView view;
    WayBuilder* way = _way.Get();
    if (!way)
        way = engine::World::FindObjectOfType<WayBuilder>();
    Wheel* wheel = way ? way->GetWheel() : nullptr;
    // Without a usable wheel the view goes back with valid still false, and the gathered lists are
    // kept as they are.
    if (!wheel || !wheel->Body() || !wheel->isActiveAndEnabled())
        return view;
    // This check must come before the lists are used below: they hold plain pointers into the
    // chunks of the gathered level.
    if (way != _way.Get() || wheel != _wheel.Get() || way->Chunks != _chunks)
        Gather(*way);

    view.valid = true;
    view.wheel = wheel;
    view.wheelX = wheel->Body()->position().x;
    view.wheelSpeed = wheel->Body()->velocity().x;
    if (const engine::CircleCollider2D* c = wheel->Collider()) {
        const engine::Vec3 scale = c->GetTransform().lossyScale();
        view.wheelRadius = c->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
    }
    // Fallback for when no finish collider is shown: the finish chunk's own position, or the
    // wheel's place if there is no such chunk.
    view.finishX = way->FinishChunk ? way->FinishChunk->GetTransform().position().x : view.wheelX;
    bool finishSeen = false;
    for (const engine::Collider2D* c : _finishes) {
        if (!IsShown(*c))
            continue;
        const float x = ExtentX(*c).min;
        // The first shown collider replaces the fallback even if it lies farther on; later ones
        // can only bring the line nearer. With a fallback of 50 and colliders starting at 52 and
        // 51, the result is 51.
        view.finishX = finishSeen ? std::min(view.finishX, x) : x;
        finishSeen = true;
    }

    // Lights: their boxes are dangerous exactly while they show red.
    for (const TrafficLift* light : _lights) {
        if (!IsShown(*light))
            continue;
        Span span;
        for (const engine::Collider2D* c :
             light->GetGameObject().GetComponentsInChildren<engine::Collider2D>())
            if (c->GetGameObject().CompareTag(TAG_KILLER)) {
                const Span s = ExtentX(*c);
                span.Add(s.min);
                span.Add(s.max);
            }
        // With no killer box found, a light at x = 10 blocks 9.4 to 10.6.
        if (span.empty()) {
            const float x = light->GetTransform().position().x;
            span.Add(x - LIGHT_HALF_WIDTH);
            span.Add(x + LIGHT_HALF_WIDTH);
        }
        view.hazards.push_back({span.min, span.max, light, light->IsRedSignal()});
    }
    for (const engine::Collider2D* c : _killers) {
        if (!IsShown(*c))
            continue;
        const Span s = ExtentX(*c);
        // A killer box made solid by its switch is only a bump; a trigger kills.
        view.hazards.push_back({s.min, s.max, nullptr, c->isTrigger()});
    }
    // Lights and killers were appended as two groups, so they are merged here into the xMin order
    // that TrackView promises.
    std::sort(view.hazards.begin(), view.hazards.end(),
              [](const Hazard& a, const Hazard& b) { return a.xMin < b.xMin; });
    view.ramps = _ramps;
    view.crushables = _crushables;
    return view;
}

} // namespace game
