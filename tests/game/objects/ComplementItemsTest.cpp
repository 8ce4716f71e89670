#include "game/objects/pickups/ComplementItems.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/audio/Haptics.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/objects/ObjectComponents.h"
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
    // The shipped praise label on a canvas of a screen of width x height,
    // after its first frame; `label` stays null when the template is missing.
    void ShippedLabel(int width, int height, engine::Canvas*& canvas, engine::GameObject*& label) {
        engine::RegisterUiComponents();
        RegisterObjectComponents();
        engine::Screen::SetSize(width, height);
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        canvas = root->AddComponent<engine::Canvas>();
        label = engine::Templates::Instantiate("templates/objects/ComplementLabel", &root->transform());
        if (!label)
            return;
        StepFrames(1);
        text = label->GetComponent<engine::Text>();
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
    EXPECT_EQ(words[26], "Top-notch!");
    EXPECT_EQ(words.front(), "Cool!");
    EXPECT_EQ(words[15], " Fantastic!");
    EXPECT_EQ(words[31], " Fascinating!");
    EXPECT_EQ(words[40], " Wondrous!");
    EXPECT_EQ(words[42], " Yoohoo!");
    EXPECT_EQ(words.back(), "Coolio!");
    // The list holds repeats, so its 45 entries are not 45 different words.
    EXPECT_EQ(std::count(words.begin(), words.end(), "Super!"), 2);
    EXPECT_EQ(std::count(words.begin(), words.end(), "Impressive!"), 2);
}

TEST_F(ComplementItemsTest, WordsAreUpperCasedInTheStorageToo) {
    ComplementStorage::Instance()._allComplements = {"Hell yeah!", " Yoohoo!", "Well-done!"};
    ComplementItems* items = MakeLabel();
    // Leading spaces and punctuation survive; only the letters change.
    EXPECT_EQ(items->Words(), (std::vector<std::string>{"HELL YEAH!", " YOOHOO!", "WELL-DONE!"}));
    EXPECT_EQ(ComplementStorage::Instance()._allComplements, items->Words());
}

TEST_F(ComplementItemsTest, FirstCallShufflesThenEachWordOnceInThatOrder) {
    ComplementStorage::Instance()._allComplements = {"a!", "b!", "c!", "d!", "e!"};
    ComplementItems* items = MakeLabel();
    text->SetText("before");
    Pop(items);
    EXPECT_EQ(text->text(), "before"); // the boundary call shows no new word
    // Copied by value, because the pops below may change the buffer. Its entries are indices into
    // Words(), shown from first to last.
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
    // Five words therefore take six calls: one to shuffle and five to show.
    Pop(items); // the next boundary
    EXPECT_EQ(text->text(), last);
    EXPECT_EQ(items->RandBuffer().size(), 5u);
}

TEST_F(ComplementItemsTest, CallDuringAPopChangesNothing) {
    ComplementStorage::Instance()._allComplements = {"a!", "b!"};
    ComplementItems* items = MakeLabel();
    // Uses up the call that only shuffles, so the next one shows a word.
    Pop(items);
    items->NextCompliment();
    const std::string word = text->text();
    const std::vector<int> left = items->RandBuffer();
    // Still inside the pop, which is growing at this point.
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
    // With no words to pick from, the animation runs all the same.
    EXPECT_TRUE(items->IsPopping());
    EXPECT_TRUE(items->RandBuffer().empty());
    EXPECT_EQ(text->text(), "");
}

// Praise comes on a streak: four crushes, each within 0.6 s of the one
// before. A lone crush or a slow run of them brings none; a long quick run
// brings one word per four crushes.
TEST_F(ComplementItemsTest, AStreakOfQuickCrushesBringsPraise) {
    struct Case {
        const char* name;
        std::vector<float> gaps; // seconds before each crush after the first
        int praises;
    };
    const Case cases[] = {
        {"one crush", {}, 0},
        {"three quick crushes", {0.3f, 0.2f}, 0},
        {"four quick crushes", {0.3f, 0.5f, 0.1f}, 1},
        {"four at the edge of the window", {0.55f, 0.55f, 0.55f}, 1},
        {"four too slow", {0.7f, 0.7f, 0.7f}, 0},
        {"a pause breaks the streak", {0.3f, 0.3f, 1.2f, 0.3f}, 0},
        {"a pause then a new streak", {0.3f, 0.3f, 1.2f, 0.3f, 0.3f, 0.3f}, 1},
        {"eight quick crushes", {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f}, 2},
    };
    std::vector<int> buzzes;
    engine::Haptics::SetSink([&](int milliseconds) { buzzes.push_back(milliseconds); });
    for (const Case& c : cases) {
        buzzes.clear();
        ComplementItems* items = MakeLabel(true);
        int praises = 0;
        const auto crush = [&] {
            const bool before = items->IsPopping();
            engine::GameObject* can = engine::GameObject::Create("Can");
            can->AddComponent<Crush>()->SetAnimationPlusValue(1);
            praises += !before && items->IsPopping() ? 1 : 0;
        };
        crush();
        for (float gap : c.gaps) {
            StepSeconds(gap);
            crush();
        }
        EXPECT_EQ(praises, c.praises) << c.name;
        // Each praise is felt as a tick where the device can vibrate.
        EXPECT_EQ(buzzes, std::vector<int>(static_cast<std::size_t>(c.praises),
                                           engine::Haptics::Milliseconds(engine::Haptic::Tick)))
            << c.name;
        engine::GameObject::DestroyImmediate(&items->GetGameObject());
        StepSeconds(2);
    }
}

// On the narrowest screen the game is laid out for (540 pixels wide), every
// word of the shipped list, measured with the interface font at the pixel
// size it is drawn at, stays inside the screen with a margin even at the
// height of its pop. Short words keep the authored size; the label's own
// text, shown by the first pop, is a word of the list.
TEST_F(ComplementItemsTest, EveryShippedWordFitsTheNarrowestScreenAtThePopsPeak) {
    constexpr float SCREEN_PIXELS = 540;
    constexpr float MARGIN_PIXELS = 20;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* label = nullptr;
    ShippedLabel(540, 960, canvas, label);
    ASSERT_NE(label, nullptr);
    auto* items = label->GetComponent<ComplementItems>();
    const std::vector<std::string>& words = items->Words();
    ASSERT_EQ(words.size(), 45u);
    EXPECT_NE(std::find(words.begin(), words.end(), text->text()), words.end()) << text->text();
    EXPECT_NE(std::find(words.begin(), words.end(), "TOP-NOTCH!"), words.end());
    const float authored = text->fontSize;
    ASSERT_GT(items->PeakScale(), 1.0f);
    for (std::size_t i = 0; i < words.size(); ++i) {
        items->RandBuff = {static_cast<int>(i)};
        items->NextCompliment();
        ASSERT_EQ(text->text(), words[i]);
        const float pixels = text->preferredWidth() * items->PeakScale() * canvas->scaleFactor();
        EXPECT_GT(pixels, 100) << words[i] << ": the font measures nothing";
        EXPECT_LE(pixels, SCREEN_PIXELS - 2 * MARGIN_PIXELS) << words[i];
        if (words[i] == "COOL!" || words[i] == "WOW!") {
            EXPECT_FLOAT_EQ(text->fontSize, authored) << words[i];
        }
        StepSeconds(1);
    }
}

// The words are measured ahead, once, for the label's room and the canvas's
// scale; a narrower label (a new layout) or another screen measures them
// again, so a word never keeps a size that no longer fits.
TEST_F(ComplementItemsTest, WordsAreMeasuredAgainWhenTheRoomOrTheScreenChanges) {
    engine::Canvas* canvas = nullptr;
    engine::GameObject* label = nullptr;
    ShippedLabel(1080, 1920, canvas, label);
    ASSERT_NE(label, nullptr);
    auto* items = label->GetComponent<ComplementItems>();
    auto* rect = label->GetComponent<engine::RectTransform>();
    const std::vector<std::string>& words = items->Words();
    const auto longest = std::find(words.begin(), words.end(), "TOP-NOTCH!");
    ASSERT_NE(longest, words.end());
    const int index = static_cast<int>(longest - words.begin());
    const auto popLongest = [&] {
        items->RandBuff = {index};
        items->NextCompliment();
        EXPECT_EQ(text->text(), "TOP-NOTCH!");
        const float width = text->preferredWidth() * items->PeakScale();
        StepSeconds(1);
        return width;
    };
    const float wide = popLongest();
    const float wideSize = text->fontSize;
    EXPECT_LE(wide, rect->rect().width);

    rect->SetSizeDelta(engine::Vec2(rect->rect().width * 0.5f, rect->rect().height));
    const float narrow = popLongest();
    EXPECT_LT(text->fontSize, wideSize);
    EXPECT_LE(narrow, rect->rect().width);

    // A smaller screen draws the same canvas units with fewer pixels, and
    // hinting makes the fit differ: measured again, still inside.
    engine::Screen::SetSize(540, 960);
    StepFrames(1);
    ASSERT_NE(canvas->scaleFactor(), 1.0f);
    EXPECT_LE(popLongest(), rect->rect().width);
}
