// The hello-scene test below doubles as the tutorial of the engine: read it
// first. The rest pin the lifecycle rules the game relies on.
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordedAsserts.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {
std::vector<std::string> g_log;

// Records every lifecycle call with its name.
class Recorder : public Component {
public:
    explicit Recorder(std::string name = "r") : _name(std::move(name)) {}
    void Awake() override { g_log.push_back(_name + ".Awake"); }
    void OnEnable() override { g_log.push_back(_name + ".OnEnable"); }
    void Start() override { g_log.push_back(_name + ".Start"); }
    void Update() override { g_log.push_back(_name + ".Update"); }
    void LateUpdate() override { g_log.push_back(_name + ".LateUpdate"); }
    void FixedUpdate() override { g_log.push_back(_name + ".FixedUpdate"); }
    void OnDisable() override { g_log.push_back(_name + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(_name + ".OnDestroy"); }

private:
    std::string _name;
};

// A component that moves its object one unit per second of game time.
class Mover : public Component {
public:
    float speed = 1;
    void Update() override {
        auto p = GetTransform().localPosition();
        p.x += speed * Time::deltaTime();
        GetTransform().SetLocalPosition(p);
    }
};

class Lifecycle : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
};
} // namespace

// Hello scene: create an object, give it behaviour, run frames, check.
TEST_F(Lifecycle, HelloScene) {
    // Objects are created in the active scene; the World owns them.
    GameObject* box = GameObject::Create("Box");
    // Components are added by type; Awake and OnEnable run at once on an active object.
    Mover* mover = box->AddComponent<Mover>();
    mover->speed = 2;
    // World::Step runs one frame: fixed steps, Update, routines, tweens,
    // LateUpdate, rendering, deferred destroys. Tests drive it by hand.
    StepSeconds(1.0);
    EXPECT_NEAR(box->transform().position().x, 2.0f, 1e-3f);
    // Destroy is deferred to the end of the frame.
    GameObject::Destroy(box);
    EXPECT_EQ(World::ObjectCount(), 1u);
    StepFrames(1);
    EXPECT_EQ(World::ObjectCount(), 0u);
}

TEST_F(Lifecycle, OrderOnAnActiveObject) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_log.clear();
    World::Step(0.021); // one fixed step in this frame
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    g_log.clear();
    GameObject::Destroy(o);
    World::Step(0.001);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    StepFrames(1);
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_log.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButDoesNotRun) {
    GameObject* o = GameObject::Create("o");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->SetEnabled(false);
    o->SetActive(true);
    World::Step(0.001);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake"}));
    g_log.clear();
    r->SetEnabled(true);
    World::Step(0.005); // shorter than a fixed step: no FixedUpdate this frame
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndCoversChildrenAndComponents) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>("c");
    auto* lone = parent->AddComponent<Recorder>("p");
    g_log.clear();
    GameObject::Destroy(lone);
    EXPECT_EQ(parent->components().size(), 1u);
    StepFrames(1);
    EXPECT_EQ(parent->GetComponent<Recorder>(), nullptr);
    Ref<GameObject> childRef(child);
    GameObject::Destroy(parent);
    GameObject::Destroy(parent); // twice is harmless
    EXPECT_TRUE(childRef);
    StepFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(g_log.back(), "c.OnDestroy");
}

TEST_F(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (!done) {
                done = true;
                GetGameObject().AddComponent<Recorder>("new");
            }
        }
    };
    GameObject::Create("o")->AddComponent<Spawner>();
    World::Step(0.005);
    EXPECT_EQ(g_log, (std::vector<std::string>{"new.Awake", "new.OnEnable"}));
    g_log.clear();
    World::Step(0.005);
    EXPECT_EQ(g_log, (std::vector<std::string>{"new.Start", "new.Update", "new.LateUpdate"}));
}

namespace {
// Logs its Update and runs what the test hands it.
class Stepper : public Component {
public:
    Stepper(std::string name, std::function<void()> act = {})
        : _name(std::move(name)), _act(std::move(act)) {}
    void Update() override {
        g_log.push_back(_name);
        if (_act)
            _act();
    }

private:
    std::string _name;
    std::function<void()> _act;
};

// Has no frame callbacks of its own.
class Idle : public Component {};
} // namespace

TEST_F(Lifecycle, FrameWalksOnlyRunningComponentsThatHaveTheCallback) {
    const std::size_t before = World::RunningCount(FrameCallback::Update);
    GameObject* parked = GameObject::Create("Parked");
    parked->AddComponent<Recorder>("parked");
    parked->SetActive(false);
    GameObject* idle = GameObject::Create("Idle");
    idle->AddComponent<Idle>();
    GameObject* live = GameObject::Create("Live");
    live->AddComponent<Recorder>("live");
    World::Step(1.0 / 60.0);
    World::Step(1.0 / 60.0);
    EXPECT_EQ(World::RunningCount(FrameCallback::Update), before + 1) << "only the live recorder is walked";
    EXPECT_EQ(World::RunningCount(FrameCallback::LateUpdate), World::RunningCount(FrameCallback::Update));
    parked->SetActive(true);
    live->SetActive(false);
    g_log.clear();
    World::Step(1.0 / 60.0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "parked.Update"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "live.Update"), 0);
}

TEST_F(Lifecycle, ComponentsJoiningOrLeavingDuringAFrameKeepCreationOrder) {
    // DestroyImmediate inside a callback breaks its contract (a debug build
    // says so); the walk must survive it all the same.
    const testing_support::RecordedAsserts asserts;
    GameObject* early = GameObject::Create("Early");
    GameObject* third = GameObject::Create("Third");
    GameObject* fourth = GameObject::Create("Fourth");
    GameObject* doomed = GameObject::Create("Doomed");
    GameObject* second = GameObject::Create("Second");
    bool armed = false;
    early->AddComponent<Stepper>("early");
    second->AddComponent<Stepper>("second", [&] {
        if (!std::exchange(armed, false))
            return;
        early->SetActive(false); // behind the walk: takes effect next frame
        third->SetActive(false); // ahead: skipped now
        fourth->SetActive(true); // ahead: runs now
        GameObject::DestroyImmediate(doomed);
    });
    third->AddComponent<Stepper>("third");
    fourth->AddComponent<Stepper>("fourth");
    doomed->AddComponent<Stepper>("doomed");
    World::Step(1.0 / 60.0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"early", "second", "third", "fourth", "doomed"}))
        << "the order of the components' creation";
    fourth->SetActive(false);
    armed = true;
    g_log.clear();
    World::Step(1.0 / 60.0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"early", "second", "fourth"}));
    g_log.clear();
    World::Step(1.0 / 60.0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"second", "fourth"}));
    EXPECT_EQ(asserts.failures().size(), testing_support::RecordedAsserts::Expected(1));
}

// DestroyImmediate is for tear-down code outside callbacks: inside a frame it
// could free the object whose callback is running. A debug build says so.
TEST_F(Lifecycle, DestroyImmediateInsideAFrameIsRefusedByADebugBuild) {
    GameObject* victim = GameObject::Create("Victim");
    GameObject::Create("Killer")->AddComponent<Stepper>("killer",
                                                        [&] { GameObject::DestroyImmediate(victim); });
    EXPECT_DEBUG_DEATH(World::Step(1.0 / 60.0), "DestroyImmediate inside a callback");
}
