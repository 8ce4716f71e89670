// The pool's parked queue: first in, first out through the in-place
// compaction that keeps it in one vector, with entries of freed objects
// reading as null.
#include "game/pool/ParkedQueue.h"

#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using game::ParkedQueue;

namespace {
class ParkedQueueTest : public testing_support::EngineTest {};

class Item : public Component {};

Component* MakeItem(const char* name) {
    return GameObject::Create(name)->AddComponent<Item>();
}

TEST_F(ParkedQueueTest, KeepsArrivalOrderThroughCompaction) {
    std::vector<Component*> objects;
    for (int i = 0; i < 12; ++i)
        objects.push_back(MakeItem("item"));
    ParkedQueue queue;
    for (int i = 0; i < 3; ++i)
        queue.RoomForOneMore();
    // Pushes and pops interleaved so the live entries wander past the room
    // made and the vector compacts and grows in between.
    std::vector<Component*> out;
    std::size_t next = 0;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 3 && next < objects.size(); ++i)
            queue.push_back(objects[next++]);
        for (int i = 0; i < 2; ++i) {
            out.push_back(queue.front().Get());
            queue.pop_front();
        }
    }
    EXPECT_EQ(queue.size(), 4u);
    std::vector<Component*> rest;
    for (const ParkedQueue::Entry& entry : queue)
        rest.push_back(entry.Get());
    EXPECT_EQ(rest, std::vector<Component*>(objects.begin() + 8, objects.end()));
    while (!queue.empty()) {
        out.push_back(queue.front().Get());
        queue.pop_front();
    }
    EXPECT_EQ(out, objects);
    EXPECT_EQ(queue.begin(), queue.end());
}

TEST_F(ParkedQueueTest, AnEntryOfAFreedObjectReadsAsNull) {
    Component* kept = MakeItem("kept");
    Component* freed = MakeItem("freed");
    ParkedQueue queue;
    queue.push_back(freed);
    queue.push_back(kept);
    GameObject::DestroyImmediate(&freed->GetGameObject());
    EXPECT_EQ(queue.front().Get(), nullptr);
    queue.pop_front();
    EXPECT_EQ(queue.front().Get(), kept);
}
} // namespace
