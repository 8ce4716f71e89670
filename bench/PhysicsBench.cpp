// Cost of one physics step on a level-sized track: 20 chunks with about 100
// static colliders and 40 triggers, and the wheel rolling along them. Reports
// time per step and heap allocations per step (all allocations of the
// process, Box2D's included, counted by wrapping the C allocator).
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>

namespace {
std::uint64_t g_allocations = 0;
bool g_counting = false;
} // namespace

// Sanitizers bring their own allocator; counting is left out under them.
#if defined(__SANITIZE_ADDRESS__)
#define RC_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define RC_SANITIZED 1
#endif
#endif

#if !defined(RC_SANITIZED)
// Every allocation of the process (operator new and Box2D's b2Alloc end up
// here) passes through these wrappers around glibc's own allocator.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    g_allocations += g_counting;
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    g_allocations += g_counting;
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    g_allocations += g_counting;
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
}
#define RC_COUNTS_ALLOCATIONS 1
#endif

namespace {
using namespace engine;

constexpr int CHUNKS = 20;
constexpr float CHUNK_LENGTH = 10;

// Counts the trigger contacts it is told of, as the game's handlers would react.
class ContactCounter : public Component {
public:
    int contacts = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++contacts; }
};

BoxCollider2D* AddBox(Transform& parent, const char* tag, Vec2 position, Vec2 size, bool trigger) {
    GameObject* o = GameObject::Create(tag, &parent);
    o->SetTag(tag);
    o->transform().SetLocalPosition({position, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// A chunk: its floor, two kerbs, two props the wheel collides with, and two
// triggers (a crushable and a hazard switch) the wheel rolls through.
void BuildChunk(int index) {
    GameObject* chunk = GameObject::Create("Chunk");
    chunk->transform().SetPosition({static_cast<float>(index) * CHUNK_LENGTH, 0, 0});
    Transform& t = chunk->transform();
    AddBox(t, "Floor", {CHUNK_LENGTH / 2, -0.5f}, {CHUNK_LENGTH, 1}, false);
    AddBox(t, "Kerb", {0.5f, 0.05f}, {1, 0.1f}, false);
    AddBox(t, "Kerb", {6.5f, 0.05f}, {1, 0.1f}, false);
    AddBox(t, "Wall", {5, 3}, {CHUNK_LENGTH, 0.2f}, false);
    AddBox(t, "Wall", {5, -2}, {CHUNK_LENGTH, 0.2f}, false);
    AddBox(t, "PlusObject", {3, 0.5f}, {0.6f, 1}, true)->GetGameObject().AddComponent<ContactCounter>();
    AddBox(t, "Killer", {8, 0.5f}, {0.5f, 1}, true)->GetGameObject().AddComponent<ContactCounter>();
}

Rigidbody2D* BuildWheel() {
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->SetTag("Wheel");
    wheel->transform().SetPosition({1, 0.5f, 0});
    wheel->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    wheel->AddComponent<ContactCounter>();
    auto* body = wheel->AddComponent<Rigidbody2D>();
    body->SetLinearDamping(0.1f);
    return body;
}

void BM_PhysicsStepOfATwentyChunkTrack(benchmark::State& state) {
    Reset::All();
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < CHUNKS; ++i)
        BuildChunk(i);
    Rigidbody2D* wheel = BuildWheel();
    g_counting = false;
    [[maybe_unused]] const std::uint64_t buildAllocations = g_allocations;
    auto push = [wheel] {
        // The player's swipe: a capped push forwards and a speed limit, and
        // back to the start once the end of the track is reached.
        wheel->AddForce({40, 0});
        Vec2 v = wheel->velocity();
        if (v.x > 12)
            wheel->SetVelocity({12, v.y});
        if (wheel->GetTransform().position().x > CHUNKS * CHUNK_LENGTH - 5)
            wheel->GetTransform().SetPosition({1, 0.5f, 0});
    };
    for (int i = 0; i < 100; ++i) {
        push();
        Physics2D::Simulate(Time::fixedDeltaTime());
    }

    std::uint64_t steps = 0;
    g_allocations = 0;
    g_counting = true;
    for (auto _ : state) {
        push();
        Physics2D::Simulate(Time::fixedDeltaTime());
        ++steps;
    }
    g_counting = false;
    state.counters["contacts"] =
        static_cast<double>(wheel->GetGameObject().GetComponent<ContactCounter>()->contacts);
#if defined(RC_COUNTS_ALLOCATIONS)
    state.counters["allocs/build"] = static_cast<double>(buildAllocations);
    state.counters["allocs/step"] =
        steps ? static_cast<double>(g_allocations) / static_cast<double>(steps) : 0.0;
#endif
    Reset::All();
}
BENCHMARK(BM_PhysicsStepOfATwentyChunkTrack)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
