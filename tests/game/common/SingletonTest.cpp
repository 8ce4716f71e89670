// The generic single-instance accessor: first found wins (with one error for
// duplicates), one is made when none exists, and a destroyed one is replaced.
#include "game/common/Singleton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// The smallest possible user of the template, passing itself as the type argument. Its name shows
// up in the duplicate error and as the name of the object made on demand.
class Jukebox : public game::Singleton<Jukebox> {};

class SingletonTest : public testing_support::EngineTest {};
} // namespace

TEST_F(SingletonTest, TakesTheFirstOfSeveralAndReportsTheDuplicateOnce) {
    Jukebox* first = GameObject::Create("A")->AddComponent<Jukebox>();
    GameObject::Create("B")->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), first);
    // The second call must return the same object without searching out the duplicate again, which
    // is why the error count below stays at 1.
    EXPECT_EQ(Jukebox::Instance(), first);
    EXPECT_EQ(Log::Count(LogLevel::Error, "There is more than one Jukebox in the scene."), 1);
}

TEST_F(SingletonTest, MakesOneWhenTheSceneHasNone) {
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().name(), "Jukebox");
    EXPECT_EQ(Jukebox::Instance(), made);
    // Making the missing instance is normal use and must not log an error.
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(SingletonTest, FindsTheRemainingOneAfterTheCachedOneIsDestroyed) {
    Jukebox* first = GameObject::Create("A")->AddComponent<Jukebox>();
    Jukebox* second = GameObject::Create("B")->AddComponent<Jukebox>();
    ASSERT_EQ(Jukebox::Instance(), first);
    GameObject::Destroy(&first->GetGameObject());
    // Lets the destruction go through before the next lookup, which must then drop the cached
    // pointer and search again.
    StepFrames(1);
    EXPECT_EQ(Jukebox::Instance(), second);
}
