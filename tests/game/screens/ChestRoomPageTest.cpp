/*
 * Runs the chest room page inside the game's interface and checks what taps do to keys, crystals,
 * prizes and the buttons below the chests. The fixture installs a reward catalogue and prize list,
 * Enter sets the keys and opens the page, and the tests then tap, step time and read the page, the
 * controllers and the store. Time steps matter: chests refuse taps until their rewards are ready,
 * and the offers come in after delays. The prize list is read at set-up, so changing it takes a
 * Restart.
 */
#include "game/screens/chestroom/ChestRoomPage.h"

#include "engine/storage/PlayerStorage.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/ApplicationObserver.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"
#include "game/screens/GamePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/chestroom/ChestRoomItem.h"
#include "game/screens/chestroom/ChestRoomListItems.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "tests/game/screens/GameUiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// A prize key that names no catalogue reward. A main prize with it pays the row's second number in
// crystals: {CRYSTALS, 750, 5, 5} pays 750.
constexpr ChunkType CRYSTALS = static_cast<ChunkType>(-1);

// The chest room of the shipped interface over a catalogue of Toothpaste
// (unlocked) and Soap (locked), with the prize list each test sets.
class ChestRoomPageTest : public screens_test::GameUiTest {
protected:
    void Configure() override {
        RewardConfig toothpaste;
        toothpaste.Key = ChunkType::Toothpaste;
        toothpaste.IsUnlock = true;
        toothpaste.Visualize = "sprites/rewards/Toothpaste";
        RewardConfig soap;
        soap.Key = ChunkType::Soap;
        soap.Visualize = "sprites/rewards/Soap";
        RewardsConfig config;
        config._allRewards = {toothpaste, soap};
        config._chestRoomRewardConfigs = _prizes;
        RewardsConfig::SetInstance(std::move(config));
    }
    // A fresh launch with this prize list.
    void Restart(std::vector<ChestRoomRewardConfig> prizes) {
        // The new list goes in between the two calls, because Configure copies _prizes into the
        // shared config during set-up. The framework's own TearDown after the test then ends this
        // second launch.
        TearDown();
        _prizes = std::move(prizes);
        SetUp();
    }
    void Enter(int keys) {
        StartInterface();
        StepSeconds(0.6);
        // The keys must be set before the page opens, as a page entered with none goes straight to
        // the key offer.
        ChestRoomController::SetCountKeys(keys);
        PageManager::Open<ChestRoomPage>();
        // The game page's close takes 0.2 s, then the panels and the chests come in.
        StepSeconds(0.2 + 0.5);
        // A failed ASSERT in a helper leaves only the helper; the calling test carries on.
        ASSERT_TRUE(Shown("ChestRoomPage"));
    }
    std::vector<ChestRoomItem*> Chests() const {
        return Get<ChestRoomListItems>("ChestRoomPage/Content/Middle/Chests")->Items();
    }
    // Filters by prize and not by state, so opened chests keep their place and Ordinary()[1] is
    // still the second chest after the first was opened.
    std::vector<ChestRoomItem*> Ordinary() const {
        std::vector<ChestRoomItem*> out;
        for (ChestRoomItem* chest : Chests())
            if (!chest->RewardKey())
                out.push_back(chest);
        return out;
    }
    // Null when no chest holds a main prize. Only the presence of a key is tested, so a CRYSTALS
    // prize is found as well.
    ChestRoomItem* Main() const {
        for (ChestRoomItem* chest : Chests())
            if (chest->RewardKey())
                return chest;
        return nullptr;
    }
    // Taps through the interface; tests that call ClaimRewardButtonCLick go directly to the
    // chest's handler.
    void Open(ChestRoomItem* chest) { TapOn(chest->GetGameObject()); }
    // A missing or inactive object is not visible. An object fading in counts once its own
    // CanvasGroup passes half opacity, and one without a group counts as soon as it is active.
    bool Visible(const std::string& path) const {
        GameObject* object = Find(path);
        auto* group = object ? object->GetComponent<CanvasGroup>() : nullptr;
        return object && object->activeInHierarchy() && (!group || group->alpha() > 0.5f);
    }
    bool KeyOffer() const { return Visible("ChestRoomPage/Content/Down/ClaimButton"); }
    bool NoThanks() const { return Visible("ChestRoomPage/Content/Down/NoThanks"); }
    bool Next() const { return Visible("ChestRoomPage/Content/Down/NextButton"); }

    // The last two numbers bound the crystals of an ordinary chest; equal numbers, such as 57 and
    // 57, fix the amount.
    std::vector<ChestRoomRewardConfig> _prizes{{ChunkType::Soap, 0, 10, 20}};
};

} // namespace

TEST_F(ChestRoomPageTest, ThreeKeysOpenThreeChestsThenTheKeyOfferAndLaterNoThanks) {
    Enter(3);
    EXPECT_TRUE(ApplicationObserver::LockInput);
    ASSERT_EQ(Chests().size(), 9u);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->RewardKey(), ChunkType::Soap);
    EXPECT_FALSE(KeyOffer());
    EXPECT_FALSE(Next());
    const int balance = PlayerData::CountСrystals();
    int paid = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // The amount is noted before the chest is opened, to be compared with the balance
        // afterwards.
        paid += Ordinary()[i]->CountCrystals();
        Open(Ordinary()[i]);
        StepSeconds(0.2);
    }
    EXPECT_EQ(ChestRoomController::CountKeys(), 0);
    StepSeconds(1.5);
    EXPECT_TRUE(KeyOffer());
    EXPECT_FALSE(NoThanks());
    EXPECT_EQ(PlayerData::CountСrystals(), balance + paid);
    StepSeconds(3.0 + 3.0);
    EXPECT_TRUE(NoThanks());
    TapOn("ChestRoomPage/Content/Down/NoThanks/Visual");
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("ChestRoomPage"));
    EXPECT_TRUE(Shown("GamePage"));
    EXPECT_EQ(PlayerStorage::GetInt("KeyCount", -1), 0);
}

TEST_F(ChestRoomPageTest, EnteringWithoutKeysGoesStraightToTheOfferAndTheVideoBringsThreeKeys) {
    Enter(0);
    StepSeconds(1.0);
    EXPECT_TRUE(KeyOffer());
    // A video that was not watched changes nothing.
    Get<ChestRoomPage>("ChestRoomPage")->ClaimKeys(false);
    EXPECT_EQ(ChestRoomController::CountKeys(), 0);
    StepSeconds(2.5);
    // Watched before the no-thanks control came in: it never does.
    Get<ChestRoomPage>("ChestRoomPage")->ClaimKeys(true);
    StepSeconds(1.0);
    EXPECT_EQ(ChestRoomController::CountKeys(), 3);
    EXPECT_FALSE(KeyOffer());
    // The first test finds no-thanks after a wait of the same 6 s, so its absence here is not a
    // matter of waiting too briefly.
    StepSeconds(6.0);
    EXPECT_FALSE(NoThanks());
    EXPECT_TRUE(Visible("ChestRoomPage/Content/Down/Keys"));
}

TEST_F(ChestRoomPageTest, TheLastChestWithTheLastKeyShowsNextAndTwoFastTapsSpendOneKey) {
    Enter(3);
    std::vector<ChestRoomItem*> chests = Chests();
    // Six chests opened already: three left, three keys.
    for (std::size_t i = 0; i < 6; ++i)
        chests[i]->SetMyState(ChestRoomItem::State::Open);
    chests[6]->ClaimRewardButtonCLick();
    // No time passes between the two calls, so the chest must refuse the second by itself: 3 keys
    // become 2, not 1.
    chests[6]->ClaimRewardButtonCLick();
    EXPECT_EQ(ChestRoomController::CountKeys(), 2);
    chests[7]->ClaimRewardButtonCLick();
    chests[8]->ClaimRewardButtonCLick();
    // Well past the 1.5 s after which the first test sees the key offer. With no chest left to
    // open, the next button takes its place.
    StepSeconds(7.0);
    EXPECT_TRUE(Next());
    EXPECT_FALSE(KeyOffer());
    EXPECT_FALSE(NoThanks());
}

TEST_F(ChestRoomPageTest, TapsBeforeTheChestsAreReadyOrWithoutKeysOpenNothing) {
    StartInterface();
    StepSeconds(0.6);
    ChestRoomController::SetCountKeys(3);
    PageManager::Open<ChestRoomPage>();
    StepFrames(1);
    // Guards the premise: if the chests were ready after one frame, the click below would test
    // nothing.
    ASSERT_FALSE(ChestRoomItem::IsRewardReady());
    Chests()[0]->ClaimRewardButtonCLick();
    EXPECT_EQ(ChestRoomController::CountKeys(), 3);
    StepSeconds(1.0);
    ChestRoomController::SetCountKeys(0);
    Chests()[0]->ClaimRewardButtonCLick();
    EXPECT_EQ(Chests()[0]->MyState(), ChestRoomItem::State::Close);
}

TEST_F(ChestRoomPageTest, LeavingAndComingBackShowsNineClosedChestsWithNewPrizes) {
    // The wide range from 3 to 40 makes it unlikely that two visits deal the same amounts.
    Restart({{CRYSTALS, 500, 3, 40}});
    Enter(3);
    std::vector<int> first;
    int mainFirst = -1;
    for (std::size_t i = 0; i < Chests().size(); ++i) {
        first.push_back(Chests()[i]->CountCrystals());
        if (Chests()[i]->RewardKey())
            mainFirst = static_cast<int>(i);
    }
    Open(Ordinary()[0]);
    StepSeconds(0.5);
    PageManager::Open<GamePage>();
    StepSeconds(0.5);
    for (ChestRoomItem* chest : Chests()) {
        EXPECT_EQ(chest->MyState(), ChestRoomItem::State::Close);
        // -1 marks a chest with no prize dealt yet.
        EXPECT_EQ(chest->CountCrystals(), -1);
    }
    bool changed = false;
    // Random prizes may repeat by chance, so up to four visits are tried, ending at the first
    // difference in an amount or in the place of the main prize.
    for (int visit = 0; visit < 4 && !changed; ++visit) {
        PageManager::Open<ChestRoomPage>();
        StepSeconds(0.5);
        for (std::size_t i = 0; i < Chests().size(); ++i) {
            changed = changed || Chests()[i]->CountCrystals() != first[i];
            if (Chests()[i]->RewardKey() && static_cast<int>(i) != mainFirst)
                changed = true;
        }
        PageManager::Open<GamePage>();
        StepSeconds(0.5);
    }
    EXPECT_TRUE(changed);
}

// A chest's key and its crystals are one commit, stored before anything
// flies; the counters show them as they arrive.
TEST_F(ChestRoomPageTest, PayoutsAreStoredWithTheirKeyAndShownOnceEvenWhenTheyOverlap) {
    struct Case {
        const char* name;
        int amount;
        int chests;
    };
    // 57 does not divide evenly into flights: 9 times 6 is 54, which leaves 3 to be credited as
    // well.
    const Case cases[] = {
        {"57 crystals fly 9 of 6 and the remainder", 57, 1},
        {"two 57-crystal chests flying at once", 57, 2},
        {"1 crystal is credited at once", 1, 1},
        {"0 crystals pay nothing", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart({{CRYSTALS, 500, c.amount, c.amount}});
        Enter(3);
        PlayerData::SetCountСrystals(100);
        CrystalPickaper::SetCountGemsPickaped(4);
        // No step between the clicks, so with two chests the flights overlap.
        for (std::size_t i = 0; i < static_cast<std::size_t>(c.chests); ++i)
            Ordinary()[i]->ClaimRewardButtonCLick();
        // Checked before any time passes. Two 57-crystal chests give 100 + 114 = 214 stored, with
        // 3 - 2 = 1 key left.
        EXPECT_EQ(engine::PlayerStorage::GetInt(PlayerData::CRYSTAL_KEY, -1), 100 + c.amount * c.chests);
        EXPECT_EQ(engine::PlayerStorage::GetInt("KeyCount", -1), 3 - c.chests);
        // One crystal is shown at once; more fly in over the next moments.
        if (c.amount == 1) {
            EXPECT_EQ(PlayerData::ShownCrystals(), 101);
        } else if (c.amount > 1) {
            EXPECT_LT(PlayerData::ShownCrystals(), 100 + c.amount * c.chests);
        }
        StepSeconds(3.0);
        EXPECT_EQ(PlayerData::CountСrystals(), 100 + c.amount * c.chests);
        EXPECT_EQ(PlayerData::ShownCrystals(), 100 + c.amount * c.chests);
    }
}

TEST_F(ChestRoomPageTest, ACrystalMainPrizeIsCreditedAtOnceAndAWonRewardIsSkippedNextTime) {
    Restart({{ChunkType::Soap, 0, 10, 10}, {CRYSTALS, 750, 5, 5}});
    Enter(3);
    ASSERT_EQ(Main()->RewardKey(), ChunkType::Soap);
    Open(Main());
    StepSeconds(0.5);
    EXPECT_TRUE(RewardManager::IsRewardUnlocked(ChunkType::Soap));
    PageManager::Open<GamePage>();
    StepSeconds(0.5);
    // Opening the main chest cost a key, so the count is put back to 3 for the second visit.
    ChestRoomController::SetCountKeys(3);
    PageManager::Open<ChestRoomPage>();
    StepSeconds(0.5);
    // Soap is unlocked by now, so its row is passed over and the next one supplies the main prize.
    ASSERT_EQ(Main()->RewardKey(), CRYSTALS);
    const int balance = PlayerData::CountСrystals();
    Main()->ClaimRewardButtonCLick();
    // Read without a step in between: the 750 are in the balance when the call returns, and the 5
    // from the same row plays no part.
    EXPECT_EQ(PlayerData::CountСrystals(), balance + 750);
}
