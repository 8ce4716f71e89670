// The object pool on small templates written by the test: FIFO order per class
// and per id, what each Get overload does to activation and transforms, the
// scale rules of the two releases, duplicate and missing templates.
#include "game/pool/PoolObjects.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/pool/IGetInPool.h"
#include "game/pool/IReturnToPool.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using game::PoolObjects;
using testing_support::ExpectNear;

namespace {
// Notifications in the order they arrive, shared by the pooled test classes. Tests clear it just
// before the step they examine.
std::vector<std::string> g_calls;

// An effect base class: templates are registered under the concrete classes.
class TestEffect : public Component, public game::IPoolable {};

// A pooled effect that records the pool's notifications with its activation state.
class TestSpark : public TestEffect, public game::IGetInPool, public game::IReturnToPool {
public:
    void OnGetInPool() override { g_calls.push_back(std::string("get ") + State()); }
    void OnReturnToPool() override { g_calls.push_back(std::string("return ") + State()); }

private:
    // Read at the moment of the notification, which lets a test tell a notice sent before a change
    // of activation from one sent after it.
    const char* State() const { return GetGameObject().activeSelf() ? "active" : "inactive"; }
};

// A pooled effect whose template is inactive.
class TestFlash : public TestEffect {};

// A chunk pooled by template id; `label` tells templates of one id apart.
class TestChunk : public Component, public game::IPoolableID, public game::IGetInPool {
public:
    int _id = 0;
    std::string label;
    std::int32_t Id() const override { return _id; }
    // Only gets are recorded here: the class does not implement IReturnToPool, so releasing a
    // chunk adds nothing to the log.
    void OnGetInPool() override {
        g_calls.push_back("get " + label + (GetGameObject().activeSelf() ? " active" : " inactive"));
    }
    // Binds the two fields to the keys of the same name in the template JSON, which is how ChunkA,
    // ChunkA2 and ChunkB get their ids and labels.
    static void Describe(TypeBuilder<TestChunk>& b) {
        b.Field("_id", &TestChunk::_id).Field("label", &TestChunk::label);
    }
};

using testing_support::TempFolder;

// Gives each test a pool started from a small asset folder of its own: three component classes,
// five templates and the storage sheet that lists them.
class PoolObjectsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
        // The names match the "type" values in the templates below and have to be known before a
        // template is built from them.
        ComponentRegistry::Register<TestSpark>("TestSpark");
        ComponentRegistry::Register<TestFlash>("TestFlash");
        ComponentRegistry::Register<TestChunk>("TestChunk");
        // Scale 2 differs from the unit scale that a release can set, so a test can tell the
        // template's scale from a restored one.
        _assets.Write("templates/Spark.json", R"({"name": "Spark", "scale": [2, 2, 2],
            "components": [{"type": "TestSpark"}]})");
        _assets.Write("templates/Flash.json", R"({"name": "Flash", "active": false,
            "components": [{"type": "TestFlash"}]})");
        _assets.Write("templates/ChunkA.json", R"({"name": "ChunkA", "position": [1, 2, 3],
            "components": [{"type": "TestChunk", "_id": 7, "label": "A"}]})");
        // Repeats id 7 on purpose, to show what becomes of a second template with an id already
        // taken.
        _assets.Write("templates/ChunkA2.json", R"({"name": "ChunkA2",
            "components": [{"type": "TestChunk", "_id": 7, "label": "A2"}]})");
        _assets.Write("templates/ChunkB.json", R"({"name": "ChunkB",
            "components": [{"type": "TestChunk", "_id": 8, "label": "B"}]})");
        _assets.Write("DataSheets/PoolObjectsStorage.json", R"({
            "ObjectsInPool": ["templates/Spark", "", "templates/ChunkA"],
            "NormObjectsInPool": ["templates/ChunkA2", "templates/ChunkB", "templates/Flash"]})");
        Resources::SetRoot(_assets.String());
        // Clears what was loaded under an earlier root, so that Init works from the files written
        // above.
        Resources::Clear();
        PoolObjects::Instance()->Init();
        // Drops anything recorded during Init; the lists that tests expect hold their own calls
        // only.
        g_calls.clear();
    }

    static Transform& Root() { return PoolObjects::Instance()->GetTransform(); }

    // A member rather than a local of SetUp, so the folder lasts through the test body.
    TempFolder _assets;
};

} // namespace

TEST_F(PoolObjectsTest, RootIsFarAwayAndSurvivesSceneChanges) {
    GameObject& root = PoolObjects::Instance()->GetGameObject();
    EXPECT_EQ(root.name(), "PoolObjects");
    ExpectNear(root.transform().position(), Vec3(1000, 1000, 1000));
    EXPECT_EQ(root.scene(), SceneManager::DontDestroyOnLoadScene());
    Scene* level = SceneManager::CreateScene("Level");
    SceneManager::SetActiveScene(level);
    // The active scene goes away here, while the root stays because it belongs to the
    // DontDestroyOnLoad scene.
    SceneManager::UnloadSceneNow(level);
    // Getting the component of the same root back shows that no second pool was made in its place.
    EXPECT_EQ(PoolObjects::Instance(), root.GetComponent<PoolObjects>());
}

TEST_F(PoolObjectsTest, NewTypeObjectSitsAtTheOriginUnderTheRootInItsTemplateState) {
    TestSpark* spark = PoolObjects::Create<TestSpark>();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->GetTransform().parent(), &Root());
    // This is the world position: the object is at the origin although its parent stands at 1000
    // on each axis.
    ExpectNear(spark->GetTransform().position(), Vec3(0, 0, 0));
    ExpectNear(spark->GetTransform().localScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(spark->GetGameObject().activeSelf());
    EXPECT_EQ(g_calls, std::vector<std::string>{"get active"});

    TestFlash* flash = PoolObjects::Create<TestFlash>();
    ASSERT_NE(flash, nullptr);
    // Create leaves activation to the template: Spark came out active above, Flash comes out
    // inactive.
    EXPECT_FALSE(flash->GetGameObject().activeSelf());
}

TEST_F(PoolObjectsTest, TypeQueueHandsOutInReleaseOrderAndNeverQueuesTwice) {
    TestSpark* a = PoolObjects::Get<TestSpark>();
    TestSpark* b = PoolObjects::Get<TestSpark>();
    ASSERT_TRUE(a && b && a != b);
    PoolObjects::Release(a, true);
    PoolObjects::Release(b, true);
    // Releasing a parked object again neither adds an entry nor moves it back in line: the size
    // stays 2 and a still comes out before b.
    PoolObjects::Release(a, true);
    EXPECT_EQ(PoolObjects::Pool().at(typeid(TestSpark)).size(), 2u);
    EXPECT_EQ(PoolObjects::Get<TestSpark>(), a);
    EXPECT_EQ(PoolObjects::Get<TestSpark>(), b);
    // Both parked ones are out again: the next request makes a third.
    TestSpark* c = PoolObjects::Get<TestSpark>();
    EXPECT_TRUE(c != a && c != b);
}

TEST_F(PoolObjectsTest, ReleaseParksAtTheRootTellsTheObjectThenDeactivatesIt) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition(Vec3(5, 0, 0));
    // The spark starts under a parent away from the root, so the checks of parent and local
    // position would catch a release that left it in place.
    TestSpark* spark = PoolObjects::Get<TestSpark>(&holder->transform(), Vec3(1, 1, 1));
    g_calls.clear();
    PoolObjects::Release(spark, false);
    EXPECT_EQ(spark->GetTransform().parent(), &Root());
    ExpectNear(spark->GetTransform().localPosition(), Vec3(0, 0, 0));
    EXPECT_FALSE(spark->GetGameObject().activeSelf());
    // The notice says active while the object is inactive by now, which fixes the order:
    // OnReturnToPool first, deactivation second.
    EXPECT_EQ(g_calls, std::vector<std::string>{"return active"});
}

TEST_F(PoolObjectsTest, OnlyTheParentAndLocalPositionOverloadActivatesAParkedObject) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition(Vec3(10, 0, 0));
    const Quat turned = math::Euler(0, 90, 0);
    struct Case {
        const char* overload;
        std::function<TestSpark*()> get;
        bool active;
    };
    // Each lambda puts the request off until the loop has parked an object for it. parent and
    // turned are captured by reference and outlive the list.
    const std::vector<Case> cases = {
        {"Get()", [] { return PoolObjects::Get<TestSpark>(); }, false},
        {"Get(parent)", [&] { return PoolObjects::Get<TestSpark>(&parent->transform()); }, false},
        {"Get(parent, local)",
         [&] { return PoolObjects::Get<TestSpark>(&parent->transform(), Vec3(1, 2, 3)); }, true},
        {"Get(parent, local, rotation)",
         [&] { return PoolObjects::Get<TestSpark>(&parent->transform(), Vec3(1, 2, 3), turned); }, false},
        {"Get(position)", [] { return PoolObjects::Get<TestSpark>(Vec3(4, 5, 6)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overload);
        // Parks one spark per round so that the request takes it from the queue. A newly made
        // spark would be active through its template and hide the difference between the
        // overloads.
        PoolObjects::Release(PoolObjects::Create<TestSpark>(), true);
        TestSpark* spark = c.get();
        ASSERT_NE(spark, nullptr);
        EXPECT_EQ(spark->GetGameObject().activeSelf(), c.active);
    }
}

TEST_F(PoolObjectsTest, GetOverloadsPlaceTheObject) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition(Vec3(10, 0, 0));
    const Quat turned = math::Euler(0, 90, 0);

    PoolObjects::Release(PoolObjects::Create<TestSpark>(), true);
    TestSpark* kept = PoolObjects::Get<TestSpark>(&parent->transform());
    EXPECT_EQ(kept->GetTransform().parent(), &parent->transform());
    // Only the parent changes. With the parent at x = 10, the kept world x of 1000 becomes a local
    // x of 990.
    ExpectNear(kept->GetTransform().position(), Vec3(1000, 1000, 1000)); // world pose kept

    // The one parked spark is out by now, so this request and those after it place newly made
    // objects.
    TestSpark* placed = PoolObjects::Get<TestSpark>(&parent->transform(), Vec3(1, 2, 3));
    ExpectNear(placed->GetTransform().localPosition(), Vec3(1, 2, 3));

    TestSpark* rotated = PoolObjects::Get<TestSpark>(&parent->transform(), Vec3(1, 2, 3), turned);
    // The position is local to the parent: 10 + 1 gives a world x of 11.
    ExpectNear(rotated->GetTransform().position(), Vec3(11, 2, 3));
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(rotated->GetTransform().rotation(), turned)), 1.0f, 1e-4f);

    TestSpark* moved = PoolObjects::Get<TestSpark>(Vec3(4, 5, 6));
    ExpectNear(moved->GetTransform().position(), Vec3(4, 5, 6));
    // Without a parent argument the object stays under the pool root and only its world position
    // is set.
    EXPECT_EQ(moved->GetTransform().parent(), &Root());
}

TEST_F(PoolObjectsTest, ReleaseRestoresUnitScaleOnlyWhenAskedAndReleaseIdKeepsIt) {
    TestSpark* spark = PoolObjects::Get<TestSpark>();
    // Scale 3 matches neither the template's 2 nor the unit scale, so each outcome can be told
    // apart.
    spark->GetTransform().SetLocalScale(Vec3(3, 3, 3));
    PoolObjects::Release(spark, false);
    ExpectNear(spark->GetTransform().localScale(), Vec3(3, 3, 3));
    // Takes the same spark out again, as it is the only one parked. Without this the next call
    // would release an object that is already in the queue.
    PoolObjects::Get<TestSpark>();
    PoolObjects::Release(spark, true);
    // The flag sets scale 1, not the 2 that the template gave the object.
    ExpectNear(spark->GetTransform().localScale(), Vec3(1, 1, 1));

    TestChunk* chunk = PoolObjects::Get<TestChunk>(7);
    chunk->GetTransform().SetLocalScale(Vec3(0.5f, 0.5f, 0.5f));
    PoolObjects::ReleaseID(chunk);
    ExpectNear(chunk->GetTransform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
}

TEST_F(PoolObjectsTest, IdReadyListHandsOutInReleaseOrderAndKeepsUsedRecords) {
    TestChunk* a = PoolObjects::Get<TestChunk>(7);
    TestChunk* b = PoolObjects::Get<TestChunk>(7);
    ASSERT_TRUE(a && b && a != b);
    // PoolUsed lists the objects of an id that are out and PoolReady the parked ones; releases and
    // requests move an object between them.
    EXPECT_EQ(PoolObjects::PoolUsed().at(7).size(), 2u);
    PoolObjects::ReleaseID(a);
    PoolObjects::ReleaseID(b);
    // The entry for the id stays in the map with an empty list; at() would throw if the key were
    // gone.
    EXPECT_EQ(PoolObjects::PoolUsed().at(7).size(), 0u);
    EXPECT_EQ(PoolObjects::PoolReady().at(7).size(), 2u);
    EXPECT_FALSE(a->GetGameObject().activeSelf());
    EXPECT_EQ(a->GetTransform().parent(), &Root());

    EXPECT_EQ(PoolObjects::Get<TestChunk>(7), a);
    // A request by id activates the parked object, unlike Get() without arguments on the queue by
    // type.
    EXPECT_TRUE(a->GetGameObject().activeSelf());
    EXPECT_EQ(PoolObjects::Get<TestChunk>(7), b);
    EXPECT_EQ(PoolObjects::PoolReady().at(7).size(), 0u);
    EXPECT_EQ(PoolObjects::PoolUsed().at(7).size(), 2u);
}

TEST_F(PoolObjectsTest, NewIdObjectIsToldTwiceBeforeItIsActivated) {
    GameObject* parent = GameObject::Create("Parent");
    TestChunk* chunk = PoolObjects::Get<TestChunk>(7);
    ASSERT_NE(chunk, nullptr);
    // Both notices say active because the ChunkA template is itself active, so a new object is
    // already on before the pool activates it. Code in OnGetInPool must therefore bear being run
    // twice for a new object.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"get A active", "get A active"}));
    // The template's own local position under the pool root.
    ExpectNear(chunk->GetTransform().localPosition(), Vec3(1, 2, 3));
    chunk->GetTransform().SetParent(&parent->transform(), true);
    PoolObjects::ReleaseID(chunk);
    g_calls.clear();
    // A parked one is told while still inactive, then activated.
    TestChunk* again = PoolObjects::Get<TestChunk>(7);
    EXPECT_EQ(g_calls, std::vector<std::string>{"get A inactive"});
    EXPECT_TRUE(again->GetGameObject().activeSelf());
}

TEST_F(PoolObjectsTest, SecondTemplateOfAnIdIsRegisteredByItsClass) {
    TestChunk* byId = PoolObjects::Get<TestChunk>(7);
    ASSERT_NE(byId, nullptr);
    // ChunkA comes first in the storage sheet and takes id 7. ChunkA2 finds the id taken and
    // answers requests by class instead.
    EXPECT_EQ(byId->label, "A");
    TestChunk* byType = PoolObjects::Get<TestChunk>();
    ASSERT_NE(byType, nullptr);
    EXPECT_EQ(byType->label, "A2");
    // ChunkB is listed after ChunkA2 and shares its class, but its id 8 was free, so it is reached
    // by id.
    EXPECT_EQ(PoolObjects::Get<TestChunk>(8)->label, "B");
}

TEST_F(PoolObjectsTest, MissingIdTemplateFailsAndLeavesAnEmptyReadyList) {
    EXPECT_EQ(PoolObjects::Get<TestChunk>(99), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Prefab not found with id = 99"));
    // The failed lookup leaves a key with an empty list in PoolReady and adds nothing to PoolUsed,
    // so a key in PoolReady does not prove that a template exists.
    ASSERT_TRUE(PoolObjects::PoolReady().contains(99));
    EXPECT_TRUE(PoolObjects::PoolReady().at(99).empty());
    EXPECT_FALSE(PoolObjects::PoolUsed().contains(99));
}

TEST_F(PoolObjectsTest, ReleaseIdWithoutUsedRecordsStillParks) {
    // Create makes the object without noting it in PoolUsed, which Get by id would do. The release
    // has no record to remove and must not add a key for one.
    TestChunk* chunk = PoolObjects::Create<TestChunk>(8);
    ASSERT_NE(chunk, nullptr);
    PoolObjects::ReleaseID(chunk);
    EXPECT_FALSE(PoolObjects::PoolUsed().contains(8));
    EXPECT_EQ(PoolObjects::PoolReady().at(8).size(), 1u);
    EXPECT_FALSE(chunk->GetGameObject().activeSelf());
}

TEST_F(PoolObjectsTest, BaseClassRequestFindsNoTemplateAndTouchesNothing) {
    GameObject* parent = GameObject::Create("Parent");
    // Templates are looked up by exact class, so a request for the base does not fall back to
    // TestSpark or TestFlash.
    EXPECT_EQ(PoolObjects::Get<TestEffect>(), nullptr);
    EXPECT_EQ(PoolObjects::Get<TestEffect>(&parent->transform()), nullptr);
    EXPECT_EQ(PoolObjects::Get<TestEffect>(&parent->transform(), Vec3(1, 1, 1)), nullptr);
    EXPECT_EQ(PoolObjects::Get<TestEffect>(Vec3(1, 1, 1)), nullptr);
    // One error for each of the four requests above.
    EXPECT_EQ(Log::Count(LogLevel::Error, "Prefab not found with type = TestEffect"), 4);
    // A failed request must put nothing under the parent it was given.
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(PoolObjectsTest, AReleasedObjectOfADerivedClassLandsInItsOwnQueue) {
    TestSpark* spark = PoolObjects::Create<TestSpark>();
    TestEffect* asBase = spark;
    // The queue is chosen by the class of the object itself, not by the type of the pointer:
    // released as TestEffect, it lands under TestSpark.
    PoolObjects::Release(asBase, true);
    EXPECT_TRUE(PoolObjects::Pool().contains(typeid(TestSpark)));
    EXPECT_FALSE(PoolObjects::Pool().contains(typeid(TestEffect)));
    EXPECT_EQ(PoolObjects::Get<TestSpark>(), spark);
}

TEST_F(PoolObjectsTest, AnObjectDestroyedWhileParkedIsNotHandedOut) {
    TestSpark* gone = PoolObjects::Create<TestSpark>();
    TestSpark* kept = PoolObjects::Create<TestSpark>();
    PoolObjects::Release(gone, true);
    PoolObjects::Release(kept, true);
    GameObject::Destroy(&gone->GetGameObject());
    // Destroy takes effect with the frame step, so the object is gone before the next request. It
    // was first in the queue and would otherwise be handed out first.
    StepFrames(1);
    EXPECT_EQ(PoolObjects::Get<TestSpark>(), kept);

    TestChunk* chunk = PoolObjects::Get<TestChunk>(8);
    PoolObjects::ReleaseID(chunk);
    GameObject::Destroy(&chunk->GetGameObject());
    StepFrames(1);
    // The only parked chunk of id 8 is gone, so a new one has to be made. Comparing it with chunk
    // would prove nothing, as a new object may take a freed address.
    TestChunk* fresh = PoolObjects::Get<TestChunk>(8);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetGameObject().activeSelf());
}

TEST_F(PoolObjectsTest, WithoutTheStorageAssetEveryRequestFails) {
    // SetUp has already started the pool with full assets; the reset drops that state so the
    // second Init finds only the empty folder.
    Reset::All();
    TempFolder empty;
    Resources::SetRoot(empty.String());
    Resources::Clear();
    PoolObjects::Instance()->Init();
    EXPECT_EQ(PoolObjects::Get<TestSpark>(), nullptr);
    EXPECT_EQ(PoolObjects::Get<TestChunk>(7), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Prefab not found with type = TestSpark"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Prefab not found with id = 7"));
}

TEST_F(PoolObjectsTest, AStorageEntryThatIsNoPathIsReportedAndSkipped) {
    // The component classes are not registered again, yet Spark loads below, so registrations
    // outlast the reset.
    Reset::All();
    TempFolder assets;
    assets.Write("templates/Spark.json", R"({"name": "Spark", "components": [{"type": "TestSpark"}]})");
    // The number 12 stands before the valid path, so Spark loads only if reading goes on after the
    // bad entry.
    assets.Write("DataSheets/PoolObjectsStorage.json", R"({"ObjectsInPool": [12, "templates/Spark"]})");
    Resources::SetRoot(assets.String());
    Resources::Clear();
    PoolObjects::Instance()->Init();
    // Exactly one error: the bad entry is reported once and the good one adds none.
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_NE(PoolObjects::Get<TestSpark>(), nullptr);
}
