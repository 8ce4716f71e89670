// The garage's rules: what a tap on a look offers and does with the balance,
// what a damaged save gives back, and that a purchase is one commit.
#include "game/progress/WheelGarage.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/storage/PlayerStorage.h"
#include "game/progress/PlayerData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::PlayerStorage;
using game::PlayerData;
using game::WheelGarage;
using game::WheelLooks;
using game::WheelOffer;

namespace {
class WheelGarageTest : public testing_support::EngineTest {
protected:
    // A save holding `crystals`, the looks of `owned` and the selection, loaded
    // as the start-up sequence loads it.
    static void Launch(int crystals, const std::vector<int>& owned, int selected) {
        PlayerStorage::SetInt(PlayerData::CRYSTAL_KEY, crystals);
        for (int look : owned)
            PlayerStorage::SetInt(WheelLooks::Get(look).OwnedKey, 1);
        PlayerStorage::SetInt(WheelGarage::SELECTED_KEY, selected);
        PlayerData::Init();
        WheelGarage::Init();
        engine::Log::ClearCaptured();
    }
};

TEST_F(WheelGarageTest, CatalogueStartsFreeAndRisesFrom150To2500) {
    EXPECT_EQ(WheelLooks::Get(WheelLooks::DEFAULT_LOOK).Price, 0);
    EXPECT_EQ(WheelLooks::Get(1).Price, 150);
    EXPECT_EQ(WheelLooks::Get(WheelLooks::COUNT - 1).Price, 2500);
    for (int look = 1; look < WheelLooks::COUNT; ++look) {
        EXPECT_GT(WheelLooks::Get(look).Price, WheelLooks::Get(look - 1).Price) << look;
        for (int other = 0; other < look; ++other)
            EXPECT_NE(WheelLooks::Get(look).OwnedKey, WheelLooks::Get(other).OwnedKey);
    }
}

// Each case: the save, the tapped look, what the garage offers, and what a
// purchase (or, for an owned look, a selection) leaves behind.
TEST_F(WheelGarageTest, PurchaseCases) {
    struct Case {
        const char* name;
        int crystals;
        std::vector<int> owned;
        int selected;
        int look;
        WheelOffer offer;
        bool bought;
        int crystalsAfter;
        int selectedAfter;
    };
    const std::vector<Case> cases = {
        {"affordable", 200, {}, 0, 1, WheelOffer::Affordable, true, 50, 1},
        {"exactly the price", 2500, {}, 0, 8, WheelOffer::Affordable, true, 0, 8},
        {"one crystal short", 149, {}, 0, 1, WheelOffer::Unaffordable, false, 149, 0},
        {"short of a dear look", 2000, {1, 2}, 2, 8, WheelOffer::Unaffordable, false, 2000, 2},
        {"owned, not worn", 900, {3}, 0, 3, WheelOffer::Owned, false, 900, 3},
        {"the default, owned by all", 900, {3}, 3, 0, WheelOffer::Owned, false, 900, 0},
        {"selected", 900, {3}, 3, 3, WheelOffer::Selected, false, 900, 3},
        {"outside the catalogue", 900, {}, 0, 9, WheelOffer::Selected, false, 900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Reset::All();
        Launch(c.crystals, c.owned, c.selected);
        EXPECT_EQ(WheelGarage::Offer(c.look), c.offer);
        const bool wasOwned = WheelGarage::IsOwned(c.look);
        EXPECT_EQ(WheelGarage::Buy(c.look), c.bought);
        if (c.offer == WheelOffer::Owned) {
            EXPECT_TRUE(WheelGarage::Select(c.look));
        }
        EXPECT_EQ(PlayerData::CountСrystals(), c.crystalsAfter);
        EXPECT_EQ(WheelGarage::Selected(), c.selectedAfter);
        EXPECT_EQ(WheelGarage::IsOwned(c.look), wasOwned || c.bought);
        // What memory says is what the store says.
        EXPECT_EQ(PlayerStorage::GetInt(PlayerData::CRYSTAL_KEY), c.crystalsAfter);
        EXPECT_EQ(PlayerStorage::GetInt(WheelGarage::SELECTED_KEY), c.selectedAfter);
        if (WheelLooks::IsLook(c.look)) {
            EXPECT_EQ(PlayerStorage::GetInt(WheelLooks::Get(c.look).OwnedKey), wasOwned || c.bought ? 1 : 0);
        }
        // A refused purchase is the caller's fault and says so; a made one is silent.
        EXPECT_EQ(engine::Log::ErrorCount(), c.bought ? 0 : 1);
    }
}

TEST_F(WheelGarageTest, SelectingALookNotOwnedChangesNothing) {
    Launch(5000, {2}, 2);
    std::vector<int> selections;
    const auto selectedChanged =
        engine::Connect(WheelGarage::SelectedChanged, [&](int look) { selections.push_back(look); });
    EXPECT_FALSE(WheelGarage::Select(5));
    EXPECT_FALSE(WheelGarage::Select(-1));
    EXPECT_TRUE(WheelGarage::Select(2)); // already worn: nothing to announce
    EXPECT_EQ(WheelGarage::Selected(), 2);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(engine::Log::ErrorCount(), 2);
}

// A damaged or edited save: each bad value is reported once and repaired to
// what a player could have, and the repair is written back.
TEST_F(WheelGarageTest, DamagedStoredValuesFallBackToTheDefault) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> ownedFlags; // look, stored flag
        int selected;
        int selectedAfter;
        int errors;
    };
    const std::vector<Case> cases = {
        {"a look not owned", {}, 4, 0, 1},
        {"beyond the catalogue", {}, 9, 0, 1},
        {"negative", {}, -1, 0, 1},
        {"selected through a damaged flag", {{4, 2}}, 4, 0, 2},
        {"the default disowned", {{0, 0}}, 0, 0, 1},
        {"an owned look", {{3, 1}}, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Reset::All();
        for (auto [look, flag] : c.ownedFlags)
            PlayerStorage::SetInt(WheelLooks::Get(look).OwnedKey, flag);
        PlayerStorage::SetInt(WheelGarage::SELECTED_KEY, c.selected);
        WheelGarage::Init();
        EXPECT_EQ(WheelGarage::Selected(), c.selectedAfter);
        EXPECT_EQ(engine::Log::ErrorCount(), c.errors);
        EXPECT_TRUE(WheelGarage::IsOwned(WheelLooks::DEFAULT_LOOK));
        EXPECT_EQ(PlayerStorage::GetInt(WheelGarage::SELECTED_KEY, -99), c.selectedAfter);
        for (int look = 0; look < WheelLooks::COUNT; ++look) {
            const int flag = PlayerStorage::GetInt(WheelLooks::Get(look).OwnedKey, -99);
            EXPECT_TRUE(flag == 0 || flag == 1) << look;
            EXPECT_EQ(flag == 1, WheelGarage::IsOwned(look)) << look;
        }
    }
}

// The balance, the look and the selection reach the file in one transaction:
// a reopened save holds all three.
TEST_F(WheelGarageTest, APurchaseIsOneCommitOfBalanceLookAndSelection) {
    testing_support::TempFolder folder;
    const std::string db = (folder.Path() / "player.db").string();
    ASSERT_TRUE(PlayerStorage::Open(db));
    Launch(1000, {}, 0);
    const int commits = PlayerStorage::CommitCount();
    std::vector<std::string> events;
    const auto countСrystalsChanged = engine::Connect(
        PlayerData::CountСrystalsChanged, [&](int v) { events.push_back("crystals " + std::to_string(v)); });
    const auto lookBought = engine::Connect(WheelGarage::LookBought,
                                            [&](int v) { events.push_back("bought " + std::to_string(v)); });
    const auto selectedChanged = engine::Connect(
        WheelGarage::SelectedChanged, [&](int v) { events.push_back("selected " + std::to_string(v)); });

    ASSERT_TRUE(WheelGarage::Buy(4));

    EXPECT_EQ(PlayerStorage::CommitCount(), commits + 1);
    EXPECT_EQ(events, (std::vector<std::string>{"crystals 250", "bought 4", "selected 4"}));
    PlayerStorage::Close();
    engine::Reset::All();
    ASSERT_TRUE(PlayerStorage::Open(db));
    PlayerData::Init();
    WheelGarage::Init();
    EXPECT_EQ(PlayerData::CountСrystals(), 250);
    EXPECT_TRUE(WheelGarage::IsOwned(4));
    EXPECT_EQ(WheelGarage::Selected(), 4);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
    PlayerStorage::Close();
}

} // namespace
