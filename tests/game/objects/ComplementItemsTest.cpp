#include "game/objects/pickups/ComplementItems.h"

#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/objects/crush/Crush.h"
#include "game/objects/pickups/ComplementStorage.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace game;

namespace {
class ComplementItemsTest : public testing_support::EngineTest {
protected:
    ComplementItems* MakeLabel(bool praiseOnCrush = false) {
        engine::GameObject* o = engine::GameObject::Create("Praise");
        o->SetActive(false);
        text = o->AddComponent<engine::Text>();
        auto* items = o->AddComponent<ComplementItems>();
        items->SetLabel(text);
        items->SetPraiseOnCrush(praiseOnCrush);
        o->SetActive(true);
        return items;
    }
    // One pop, run to its end.
    void Pop(ComplementItems* items) {
        items->NextCompliment();
        StepSeconds(0.4);
    }
    engine::Text* text = nullptr;
};
} // namespace

TEST_F(ComplementItemsTest, DefaultListHasTheFortyFiveWordsInOrder) {
    const auto& words = ComplementStorage::DefaultComplements();
    ASSERT_EQ(words.size(), 45u);
    EXPECT_EQ(words.front(), "Cool!");
    EXPECT_EQ(words[15], " Fantastic!");
    EXPECT_EQ(words[31], " Fascinating!");
    EXPECT_EQ(words[40], " Wondrous!");
    EXPECT_EQ(words[42], " Yoohoo!");
    EXPECT_EQ(words.back(), "Coolio!");
    EXPECT_EQ(std::count(words.begin(), words.end(), "Super!"), 2);
    EXPECT_EQ(std::count(words.begin(), words.end(), "Impressive!"), 2);
}

TEST_F(ComplementItemsTest, WordsAreUpperCasedInTheStorageToo) {
    ComplementStorage::Instance()._allComplements = {"Hell yeah!", " Yoohoo!", "Well-done!"};
    ComplementItems* items = MakeLabel();
    EXPECT_EQ(items->Words(), (std::vector<std::string>{"HELL YEAH!", " YOOHOO!", "WELL-DONE!"}));
    EXPECT_EQ(ComplementStorage::Instance()._allComplements, items->Words());
}

TEST_F(ComplementItemsTest, FirstCallShufflesThenEachWordOnceInThatOrder) {
    ComplementStorage::Instance()._allComplements = {"a!", "b!", "c!", "d!", "e!"};
    ComplementItems* items = MakeLabel();
    text->SetText("before");
    Pop(items);
    EXPECT_EQ(text->text(), "before"); // the boundary call shows no new word
    const std::vector<int> order = items->RandBuffer();
    ASSERT_EQ(order.size(), 5u);
    std::set<std::string> shown;
    for (int index : order) {
        Pop(items);
        EXPECT_EQ(text->text(), items->Words()[static_cast<std::size_t>(index)]);
        shown.insert(text->text());
    }
    EXPECT_EQ(shown.size(), 5u);
    const std::string last = text->text();
    Pop(items); // the next boundary
    EXPECT_EQ(text->text(), last);
    EXPECT_EQ(items->RandBuffer().size(), 5u);
}

TEST_F(ComplementItemsTest, CallDuringAPopChangesNothing) {
    ComplementStorage::Instance()._allComplements = {"a!", "b!"};
    ComplementItems* items = MakeLabel();
    Pop(items);
    items->NextCompliment();
    const std::string word = text->text();
    const std::vector<int> left = items->RandBuffer();
    StepSeconds(0.1);
    items->NextCompliment();
    EXPECT_EQ(text->text(), word);
    EXPECT_EQ(items->RandBuffer(), left);
}

TEST_F(ComplementItemsTest, PopGrowsAndEndsInvisible) {
    ComplementItems* items = MakeLabel();
    EXPECT_FLOAT_EQ(items->GetTransform().localScale().x, 0);
    items->NextCompliment();
    StepSeconds(0.1);
    EXPECT_GT(items->GetTransform().localScale().x, 0.5f);
    StepSeconds(0.3);
    EXPECT_FALSE(items->IsPopping());
    EXPECT_FLOAT_EQ(items->GetTransform().localScale().x, 0);
}

TEST_F(ComplementItemsTest, EmptyListPopsAnEmptyLabel) {
    ComplementStorage::Instance()._allComplements.clear();
    ComplementItems* items = MakeLabel();
    items->NextCompliment();
    EXPECT_TRUE(items->IsPopping());
    EXPECT_TRUE(items->RandBuffer().empty());
    EXPECT_EQ(text->text(), "");
}

TEST_F(ComplementItemsTest, ACrushedObjectBringsPraise) {
    ComplementItems* items = MakeLabel(true);
    engine::GameObject* can = engine::GameObject::Create("Can");
    auto* crush = can->AddComponent<Crush>();
    crush->SetAnimationPlusValue(1);
    EXPECT_TRUE(items->IsPopping());
}
