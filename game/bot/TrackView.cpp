/*
 * Builds a complete TrackView from scratch on each call and keeps nothing between calls. It finds
 * the way builder and its wheel, then searches the whole scene for lights, colliders, switches and
 * crushables, keeping those whose transforms lie below the way. Lights and loose killer boxes go
 * into one hazard list, which is sorted only after both passes have filled it.
 */
#include "game/bot/TrackView.h"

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

// The inverted start values let the first Add set both ends, whatever its sign.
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
        // Corners are transformed one by one so that rotation and scale count: a box 4 wide and 1
        // high, turned by 90 degrees at x 10, spans 9.5 to 10.5 rather than 8 to 12.
        const engine::Vec2 half = box->size() * 0.5f;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                span.Add(
                    t.TransformPoint(engine::Vec3(box->offset() + engine::Vec2(sx * half.x, sy * half.y), 0))
                        .x);
    } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
        const engine::Vec3 scale = t.lossyScale();
        // The larger scale axis decides the radius: radius 0.5 under scale (2, 1) gives 1, so a
        // centre at x 10 spans 9 to 11.
        const float r = circle->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
        const float x = t.TransformPoint(engine::Vec3(circle->offset(), 0)).x;
        span.Add(x - r);
        span.Add(x + r);
    } else {
        span.Add(t.position().x);
    }
    return span;
}

// Scene-wide searches also return objects that are not part of the laid level; this test keeps
// them out of the view.
bool IsOnTrack(const engine::Component& c, const engine::Transform& way) {
    return c.GetTransform().IsChildOf(way);
}

// Spikes that a switch arms belong to a jump: the wheel flies over them.
bool IsJumpHazard(const engine::Collider2D& c) {
    // Spikes and switch are matched through a shared parent, so both must stay below the same
    // group object for the spikes to be skipped.
    const engine::Transform* group = c.GetTransform().parent();
    return group && !group->GetGameObject().GetComponentsInChildren<KillerEnabler>(true).empty();
}
} // namespace

// Without a way builder, or a wheel that has a body and is active, the view comes back with valid
// false and its other fields at their defaults.
TrackView TrackView::Read() {
    TrackView view;
    WayBuilder* way = engine::World::FindObjectOfType<WayBuilder>();
    Wheel* wheel = way ? way->GetWheel() : nullptr;
    if (!wheel || !wheel->Body() || !wheel->isActiveAndEnabled())
        return view;
    const engine::Transform& wayTransform = way->GetTransform();
    view.valid = true;
    view.wheel = wheel;
    view.wheelX = wheel->Body()->position().x;
    view.wheelSpeed = wheel->Body()->velocity().x;
    if (const engine::CircleCollider2D* c = wheel->Collider()) {
        const engine::Vec3 scale = c->GetTransform().lossyScale();
        // Without a collider the radius keeps the default from TrackView.
        view.wheelRadius = c->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
    }
    view.finishX = way->FinishChunk ? way->FinishChunk->GetTransform().position().x : view.wheelX;

    // Lights first: their boxes are dangerous exactly while they show red.
    for (const TrafficLift* light : engine::World::FindObjectsOfType<TrafficLift>()) {
        if (!IsOnTrack(*light, wayTransform))
            continue;
        Span span;
        // Inactive boxes are measured as well, so a light's stretch doesn't depend on whether its
        // boxes are switched on at the moment.
        for (const engine::Collider2D* c :
             light->GetGameObject().GetComponentsInChildren<engine::Collider2D>(true))
            if (c->GetGameObject().CompareTag(TAG_KILLER)) {
                const Span s = ExtentX(*c);
                span.Add(s.min);
                span.Add(s.max);
            }
        // With no killer box to measure, a light at x 20 is taken to block 19.4 to 20.6.
        if (span.empty()) {
            const float x = light->GetTransform().position().x;
            span.Add(x - LIGHT_HALF_WIDTH);
            span.Add(x + LIGHT_HALF_WIDTH);
        }
        view.hazards.push_back({span.min, span.max, light, light->IsRedSignal()});
    }
    // Tells the fallback in finishX from a measured edge. With fallback 40 and finish edges 52 and
    // 51.5 the result is 51.5; without the flag the minimum would remain 40.
    bool finishSeen = false;
    for (const engine::Collider2D* c : engine::World::FindObjectsOfType<engine::Collider2D>()) {
        if (!IsOnTrack(*c, wayTransform))
            continue;
        const engine::GameObject& object = c->GetGameObject();
        if (object.CompareTag(TAG_FINISH)) {
            const float x = ExtentX(*c).min;
            view.finishX = finishSeen ? std::min(view.finishX, x) : x;
            finishSeen = true;
        } else if (object.CompareTag(TAG_KILLER) && !c->GetComponentInParent<TrafficLift>() &&
                   !IsJumpHazard(*c)) {
            const Span s = ExtentX(*c);
            // A killer box made solid by its switch is only a bump; a trigger kills.
            view.hazards.push_back({s.min, s.max, nullptr, c->isTrigger()});
        }
    }
    // Lights were added before the loose boxes, so the list is not yet in track order, which
    // TrackView promises for hazards.
    std::sort(view.hazards.begin(), view.hazards.end(),
              [](const Hazard& a, const Hazard& b) { return a.xMin < b.xMin; });
    for (const KillerEnabler* arm : engine::World::FindObjectsOfType<KillerEnabler>())
        if (IsOnTrack(*arm, wayTransform))
            view.ramps.push_back(arm->GetTransform().position().x);
    std::sort(view.ramps.begin(), view.ramps.end());

    // Objects already crushed still count as crushables, so the total doesn't fall as the wheel
    // rolls over them.
    for (const Crush* crush : engine::World::FindObjectsOfType<Crush>()) {
        if (!IsOnTrack(*crush, wayTransform))
            continue;
        ++view.crushables;
        if (crush->IsCrushed())
            ++view.crushed;
    }
    return view;
}

} // namespace game
