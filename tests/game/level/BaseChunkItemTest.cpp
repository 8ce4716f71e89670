/*
 * Checks how a level item sorts its listed components into renderers, colliders and behaviours,
 * switches them off and on together, and exchanges its placement with a data record. The fixture
 * builds one object carrying a component of each sort, and MakeItem then adds the item with the
 * list a test wants. The list has to be set before the item wakes, because the sorting happens at
 * that moment. The record tests use an empty list, as they depend only on the object's transform
 * and the item's id.
 */
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/level/SimpleItem.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vec3;

namespace {

// Neither a renderer nor a collider, so the item has to file it under behaviours.
class Marker : public engine::Component {};

class BaseChunkItemTest : public testing_support::EngineTest {
protected:
    // An item listing `parts`, created inactive so that its parts are known when it wakes.
    SimpleItem* MakeItem(std::vector<engine::Component*> parts, bool hidable = true) {
        holder->SetActive(false);
        auto* item = holder->AddComponent<SimpleItem>();
        item->Components = std::move(parts);
        item->IsHidable = hidable;
        holder->SetActive(true);
        return item;
    }
    void SetUp() override {
        EngineTest::SetUp();
        holder = engine::GameObject::Create("Item");
        renderer = holder->AddComponent<engine::MeshRenderer>();
        collider = holder->AddComponent<engine::BoxCollider2D>();
        marker = holder->AddComponent<Marker>();
    }
    engine::GameObject* holder = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    Marker* marker = nullptr;
};

} // namespace

TEST_F(BaseChunkItemTest, PartsAreSortedOnceEachWhenTheItemIsCreated) {
    // Five entries with one repeat and one null come down to three parts: the second renderer and
    // the null are dropped.
    SimpleItem* item = MakeItem({marker, renderer, collider, renderer, nullptr});
    EXPECT_EQ(item->Renderers(), std::vector<engine::RendererComponent*>{renderer});
    EXPECT_EQ(item->Colliders(), std::vector<engine::Collider2D*>{collider});
    EXPECT_EQ(item->Behaviours(), std::vector<engine::Component*>{marker});
    item->Hide();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(marker->enabled());
    item->Show();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(marker->enabled());
}

TEST_F(BaseChunkItemTest, ItemThatIsNotHidableIgnoresHideButStillShows) {
    SimpleItem* item = MakeItem({renderer, collider}, false);
    // Switched off by hand so that Show has something to change. Hide must leave the collider on,
    // while Show turns the renderer back on even though the item is not hidable.
    renderer->SetEnabled(false);
    item->Hide();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(collider->enabled());
    item->Show();
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(BaseChunkItemTest, RecordWithoutTemplateIdIsLoggedOnEveryCall) {
    SimpleItem* item = MakeItem({});
    holder->transform().SetLocalPosition(Vec3(1, 2, 3));
    // The text contains the object's name as given in SetUp, so renaming that object breaks the
    // match.
    const std::string message = "Нет префаба Item, объект не будет сохранен!";
    ItemData data = item->GetItemData();
    EXPECT_EQ(data.Id, -1);
    EXPECT_EQ(data.Position, Vec3(1, 2, 3));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, message), 1);
    item->GetItemData();
    EXPECT_FALSE(item->Valid());
    // Three calls, three errors: two from GetItemData and one from Valid, with no suppression of
    // repeats. Once an id is set the count stays at 3.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, message), 3);
    item->_Id = 7;
    EXPECT_EQ(item->GetItemData().Id, 7);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, message), 3);
}

TEST_F(BaseChunkItemTest, SetItemDataPlacesTheItemUnderItsNewParent) {
    SimpleItem* item = MakeItem({});
    engine::GameObject* parent = engine::GameObject::Create("Content");
    // The parent is moved, turned and scaled so that local and world values differ. A record
    // applied as world values, or an old position kept from before the move, would fail the local
    // checks below.
    parent->transform().SetPosition(Vec3(4, 0, 0));
    parent->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
    parent->transform().SetLocalScale(Vec3(2, 2, 2));
    holder->transform().SetPosition(Vec3(-3, 5, 1));
    ItemData data;
    data.Id = 3;
    data.Position = Vec3(1, 0, 0.5f);
    data.Rotation = engine::math::Euler(0, 45, 0);
    data.Scale = Vec3(0.5f, 1, 1);
    item->SetItemData(data, parent->transform());
    EXPECT_EQ(holder->transform().parent(), &parent->transform());
    EXPECT_EQ(holder->transform().localPosition(), data.Position);
    EXPECT_EQ(holder->transform().localRotation(), data.Rotation);
    EXPECT_EQ(holder->transform().localScale(), data.Scale);
}
