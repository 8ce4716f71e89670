#include "game/objects/pickups/CrystalPickaper.h"

#include "game/progress/PlayerData.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

class CrystalPickaperTest : public testing_support::EngineTest {};

TEST_F(CrystalPickaperTest, PickupCreditsTheBalanceAndClearsTheCount) {
    PlayerData::SetCountСrystals(100);
    CrystalPickaper::SetCountGemsPickaped(7);
    CrystalPickaper::PickupGems();
    EXPECT_EQ(PlayerData::CountСrystals(), 107);
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 0);
}

TEST_F(CrystalPickaperTest, AHugeCountNeverWrapsTheBalance) {
    PlayerData::SetCountСrystals(2'000'000'000);
    CrystalPickaper::SetCountGemsPickaped(2'000'000'000);
    CrystalPickaper::PickupGems();
    EXPECT_EQ(PlayerData::CountСrystals(), 2'147'483'647);
}

TEST_F(CrystalPickaperTest, ClearForgetsWithoutCrediting) {
    PlayerData::SetCountСrystals(5);
    CrystalPickaper::SetCountGemsPickaped(3);
    CrystalPickaper::ClearGems();
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 0);
    EXPECT_EQ(PlayerData::CountСrystals(), 5);
}
