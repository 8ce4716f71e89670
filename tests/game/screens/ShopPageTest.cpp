/*
 * Exercises the shop page, its tabs, cells, title and random roll with taps, drags and direct
 * calls, then reads the resulting state back from the scene. OpenShop enters through the title
 * screen, and the helpers find objects by path, so renaming an object in the interface breaks
 * these tests. Time moves only when a test steps it, so checks made straight after a call, with no
 * step between, require the change to happen inside that call. Cells have to agree with
 * RewardManager, which holds the record of what is unlocked.
 */
#include "game/screens/shop/ShopPage.h"

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapScrollView.h"
#include "engine/ui/Text.h"
#include "game/common/ApplicationObserver.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/progress/UnlockChunkTypeController.h"
#include "game/screens/PageManager.h"
#include "game/screens/shop/ShopDownStateChanger.h"
#include "game/screens/shop/ShopItem.h"
#include "game/screens/shop/ShopList.h"
#include "game/screens/shop/ShopTitle.h"
#include "game/screens/shop/UnlockRandom.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "tests/game/screens/GameUiFixture.h"

#include <gtest/gtest.h>
#include <set>

using namespace engine;
using namespace game;

namespace {

// The shop of the shipped interface and catalogue, opened from the title
// face of the game page through its shop control.
class ShopPageTest : public screens_test::GameUiTest {
protected:
    void OpenShop() {
        StartInterface();
        StepSeconds(0.6);
        TapOn("GamePage/Logo/ShopButton/Visual");
        StepSeconds(1.2);
        ASSERT_TRUE(Shown("ShopPage"));
    }
    ShopPage* Page() const { return Get<ShopPage>("ShopPage"); }
    ShopList* Tab(const std::string& name) const {
        return Get<ShopList>("ShopPage/Panel/Tabs/Content/" + name);
    }
    bool Active(const std::string& path) const { return Find(path)->activeSelf(); }
    // Which way the arrow drawn at a path points, as the player sees it: +1
    // right, -1 left. Its picture is a triangle whose wide end trails its
    // tip, so the half with more opaque pixels is the one it points away from.
    int Pointing(const std::string& path) const {
        const Image* image = Get<Image>(path);
        const Texture& picture = *image->sprite()->texture();
        int balance = 0;
        // Opaque pixels in the left half add 1 and those in the right half subtract 1. With 300 on
        // the left and 100 on the right the balance is 200, which reads as pointing right. A
        // balance of 0 falls to the left answer, so the picture has to be lopsided for the result
        // to mean anything.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.GetPixel(x, y).a > 0.5f)
                    balance += x < picture.width() / 2 ? 1 : -1;
        // A negative world x scale draws the same picture flipped, so it reverses the answer: a
        // right-pointing picture at scale -1 gives 1 * -1 = -1. The world scale is used so that a
        // flip set on a parent counts too.
        const float mirrored = image->GetTransform().lossyScale().x < 0 ? -1.0f : 1.0f;
        return (balance > 0 ? 1 : -1) * static_cast<int>(mirrored);
    }
    std::string Title() const { return Get<Text>("ShopPage/Panel/Title/Text")->text(); }
};

} // namespace

TEST_F(ShopPageTest, ArrowsAndSwipesPageThroughTheTabsAndTheCloseControlGoesBack) {
    OpenShop();
    EXPECT_TRUE(ApplicationObserver::LockInput);
    // Declared before the connection so that it is destroyed after it: the handler keeps a
    // reference to this list.
    std::vector<ShopPageState> raised;
    auto watch = Connect(ShopPage::ShopPageStateChanged, [&](ShopPageState s) { raised.push_back(s); });
    struct Step {
        const char* tap;
        ShopPageState state;
        bool left;
        bool right;
        const char* title;
    };
    // The walk runs to the last tab and one step back, so both ends are seen with the outward
    // arrow off. The first row has no tap and checks the page as it opens; the last leaves Epic
    // showing, which is where the drags below start.
    const Step steps[] = {
        {nullptr, ShopPageState::REGULAR, false, true, "REGULAR"},
        {"ShopPage/Panel/RightArrow/Visual", ShopPageState::EPIC, true, true, "EPIC"},
        {"ShopPage/Panel/RightArrow/Visual", ShopPageState::LEGENDARY, true, false, "LEGENDARY"},
        {"ShopPage/Panel/LeftArrow/Visual", ShopPageState::EPIC, true, true, "EPIC"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        if (step.tap)
            TapOn(step.tap);
        StepSeconds(0.8);
        // The direction matters only while the arrow is on; whether it is on at all is checked
        // separately below.
        if (step.left) {
            EXPECT_EQ(Pointing("ShopPage/Panel/LeftArrow/Visual"), -1);
        }
        if (step.right) {
            EXPECT_EQ(Pointing("ShopPage/Panel/RightArrow/Visual"), 1);
        }
        EXPECT_EQ(Page()->GetShopPageState(), step.state);
        EXPECT_EQ(Active("ShopPage/Panel/LeftArrow"), step.left);
        EXPECT_EQ(Active("ShopPage/Panel/RightArrow"), step.right);
        EXPECT_EQ(Title(), step.title);
        const char* panel = step.state == ShopPageState::REGULAR ? "Regular"
                            : step.state == ShopPageState::EPIC  ? "Epic"
                                                                 : "Legendary";
        EXPECT_EQ(Get<ShopDownStateChanger>("ShopPage/Panel/Down")->CurrentState()->name(), panel);
    }
    // A finger swiping the tabs to the left turns to the next one, as the arrow does.
    ScriptedInput::QueueDrag(Vec2(400, 500), Vec2(120, 500), 10);
    // The drag is only queued above, so it needs these steps to play out and for the tabs to
    // settle.
    StepSeconds(1.0);
    EXPECT_EQ(Page()->GetShopPageState(), ShopPageState::LEGENDARY);
    EXPECT_EQ(Title(), "LEGENDARY");
    // The opposite drag returns to Epic, the tab that the repeated paging below relies on being
    // shown.
    ScriptedInput::QueueDrag(Vec2(120, 500), Vec2(400, 500), 10);
    StepSeconds(1.0);
    EXPECT_EQ(Page()->GetShopPageState(), ShopPageState::EPIC);

    // Paging to the tab already shown announces it again.
    raised.clear();
    // Screens count from 0, so 1 is Epic. The list was cleared first because the earlier paging
    // filled it, and no time is stepped before the check, so the event has to be raised within
    // this call.
    Get<SnapScrollView>("ShopPage/Panel/Tabs")->GoToScreen(1);
    EXPECT_EQ(raised, std::vector<ShopPageState>{ShopPageState::EPIC});

    TapOn("ShopPage/Panel/CloseButton/Visual");
    StepSeconds(0.8);
    EXPECT_FALSE(Shown("ShopPage"));
    EXPECT_TRUE(Shown("GamePage"));
    EXPECT_TRUE(Find("GamePage/Logo")->activeSelf());
}

TEST_F(ShopPageTest, CellsShowTheirOwnRewardsStateAndFollowEveryUnlock) {
    OpenShop();
    for (const char* tab : {"Regular", "Epic", "Legendary"}) {
        ASSERT_EQ(Tab(tab)->Items().size(), 9u) << tab;
        // Expected states come from RewardManager rather than a fixed list, so the check holds
        // whichever rewards start unlocked. Disable is the look of an unlocked cell here, not of
        // one that is unavailable.
        for (ShopItem* item : Tab(tab)->Items())
            EXPECT_EQ(item->MyState(), RewardManager::IsRewardUnlocked(item->RewardKey())
                                           ? ShopItem::State::Disable
                                           : ShopItem::State::Locked)
                << tab << " " << ChunkTypeName(item->RewardKey());
    }
    // No frame is stepped after the unlock, so the cells have to follow it at once. All three tabs
    // are searched because one kind may have a cell on more than one of them.
    RewardManager::UnlockReward(ChunkType::Cup);
    for (const char* tab : {"Regular", "Epic", "Legendary"})
        for (ShopItem* item : Tab(tab)->Items()) {
            if (item->RewardKey() == ChunkType::Cup) {
                EXPECT_EQ(item->MyState(), ShopItem::State::Disable) << tab;
            }
            EXPECT_NE(item->MyState(), ShopItem::State::Active);
        }
}

TEST_F(ShopPageTest, HintsAndTheRandomControlStayOffHoweverManyCellsAreLocked) {
    // Set before the shop opens, so the controls are set up with this balance already in place;
    // the same figure is compared after the click.
    PlayerData::SetCountСrystals(5000);
    OpenShop();
    for (const char* hint : {"ShopPage/Panel/Down/Epic/Hint", "ShopPage/Panel/Down/Legendary/Hint"})
        EXPECT_FALSE(Get<Image>(hint)->enabled()) << hint;
    auto* random = Get<UnlockRandom>("ShopPage/Panel/UnlockRandom");
    EXPECT_EQ(random->State(), UnlockRandom::States::DoNotHaveReward);
    EXPECT_FALSE(Find("ShopPage/Panel/UnlockRandom/Button")->activeSelf());
    // Its click rolls nothing and takes nothing.
    random->UnlockRandomButtonClick();
    StepSeconds(3);
    EXPECT_EQ(PlayerData::CountСrystals(), 5000);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Все награды заблокированны какого??"), 0);
}

TEST_F(ShopPageTest, ARollCyclesThroughTheLockedCellsWithGrowingTimesAndChangesNothing) {
    OpenShop();
    const std::vector<ShopItem*> items = Tab("Regular")->Items();
    // Leaves exactly two candidates, cells 1 and 4. Only the look of the cells is set, so
    // RewardManager's record stays as it was and can be compared at the end.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->SetMyState(i == 1 || i == 4 ? ShopItem::State::Locked : ShopItem::State::Disable);
    auto* random = Get<UnlockRandom>("ShopPage/Panel/UnlockRandom");
    // A narrow range keeps the length of the roll predictable: the checks below expect nine
    // highlights from it.
    random->CountTikRange = Vec2(8, 9);
    const int balance = PlayerData::CountСrystals();
    const std::vector<ChunkType> unlocked = RewardManager::GetAllUnlockRewards();

    // A highlight tints its cell with the enable colour as it starts.
    std::vector<std::size_t> order;
    std::vector<float> starts;
    // Holds the last cell counted, so a tint that lasts several frames counts once. It starts at
    // 0, which is neither candidate, so the first highlight is counted whichever cell gets it.
    std::size_t lit = 0;
    random->StartRoll();
    // Covers 240 frames, or 4 seconds. Cells are read before each step, so frame 0 sees the state
    // left by StartRoll itself.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        for (std::size_t i : {1u, 4u})
            if (items[i]->_backGround->color == items[i]->_enableColor && i != lit) {
                lit = i;
                order.push_back(i);
                starts.push_back(static_cast<float>(frame) / 60.0f);
            }
        StepFrames(1);
    }
    EXPECT_EQ(order, (std::vector<std::size_t>{1, 4, 1, 4, 1, 4, 1, 4, 1}));
    // Must stop the test on a wrong count, since the lines below index up to starts[8].
    ASSERT_EQ(starts.size(), 9u);
    EXPECT_NEAR(starts[1] - starts[0], 0.1f, 0.04f);
    EXPECT_NEAR(starts[8] - starts[7], 0.3f, 0.04f);
    // Start times are whole frames, about 0.017 s each, so equal gaps can differ by one frame when
    // measured. The 0.02 allowance covers that while still catching a gap that really shrinks.
    for (std::size_t i = 2; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1] + 0.02f, starts[i - 1] - starts[i - 2]);
    EXPECT_EQ(PlayerData::CountСrystals(), balance);
    EXPECT_EQ(RewardManager::GetAllUnlockRewards(), unlocked);
}

TEST_F(ShopPageTest, TitleAndPanelRecordsThatAreMissingOrRepeatedAreLogged) {
    OpenShop();
    auto* title = Get<ShopTitle>("ShopPage/Panel/Title");
    // Drops the titles already cached, so the size checked below counts only the records given
    // here.
    title->ShopTitles.clear();
    title->_data = {{ShopPageState::EPIC, "A", Color(1, 0, 0, 1)},
                    {ShopPageState::EPIC, "B", Color(0, 1, 0, 1)},
                    {ShopPageState::LEGENDARY, "C", Color(0, 0, 1, 1)}};
    // The first Epic record is stored and the second is reported as a repeat. Only one title is
    // then cached, so the Legendary record after the repeat is not stored, and the lookup below
    // misses it.
    title->CashTitles();
    EXPECT_EQ(Log::Count(LogLevel::Error, " Ключ уже есть в списке EPIC"), 1);
    EXPECT_EQ(title->ShopTitles.size(), 1u);
    const DataShopTitle missing = title->FindDataShopTitle(ShopPageState::LEGENDARY);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Ключ LEGENDARY не был закеширован"), 1);
    EXPECT_EQ(missing.Message, "");
    EXPECT_EQ(missing.Color, Color(0, 0, 0, 0));
}

// A tab whose data leaves it short is made once: the fault is logged once
// and no second set of cells is made when the tab starts.
TEST_F(ShopPageTest, ATabShortOfRewardsIsMadeOnceAndLoggedOnce) {
    StartInterface();
    GameObject* tab = GameObject::Create("ShortTab");
    auto* list = tab->AddComponent<ShopList>();
    list->_itemTemplate = "templates/ui/ShopItem";
    list->RewardButtons = {ChunkType::Coke};
    // Discards what starting the interface logged, so the error count covers this tab alone.
    Log::ClearCaptured();
    StepSeconds(0.1);
    EXPECT_EQ(list->Items().size(), 1u);
    // One reward gives one cell; a second build would leave two children under the tab.
    EXPECT_EQ(tab->transform().childCount(), 1);
    EXPECT_EQ(Log::ErrorCount(), 1);
}

// While the shop is open the 3D display of the newest reward is on, and the
// cell of that reward shows it turning; an unlock moves it to the new cell.
TEST_F(ShopPageTest, TheNewestRewardsCellShowsItsLive3DDisplay) {
    OpenShop();
    const auto display = RenderTexture::Get(std::string(ShopItem::NEWEST_REWARD_DISPLAY));
    // The kinds whose cells show it (a kind may have a cell on two tabs).
    const auto cellsShowingIt = [&] {
        // A set, so a kind with cells on two tabs counts once, while a wrong kind showing the
        // display still makes the comparison fail.
        std::set<ChunkType> keys;
        for (const char* tab : {"Regular", "Epic", "Legendary"})
            for (ShopItem* item : Tab(tab)->Items())
                if (item->_boots->renderTexture() == display)
                    keys.insert(item->RewardKey());
        return keys;
    };
    // The unlocked types are taken to be in unlock order, so the last one is the newest.
    const ChunkType newest = UnlockChunkTypeController::UnlockedTypes().back();
    EXPECT_EQ(cellsShowingIt(), std::set<ChunkType>{newest});
    ASSERT_FALSE(RewardManager::IsRewardUnlocked(ChunkType::Cup));
    RewardManager::UnlockReward(ChunkType::Cup);
    EXPECT_EQ(cellsShowingIt(), std::set<ChunkType>{ChunkType::Cup});
    for (const char* tab : {"Regular", "Epic", "Legendary"})
        for (ShopItem* item : Tab(tab)->Items())
            if (item->RewardKey() == newest) {
                // The cell that lost the live display has to go back to a still picture rather
                // than stay blank.
                EXPECT_NE(item->_boots->sprite(), nullptr);
            }
}
