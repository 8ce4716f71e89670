/*
 * Checks how a crystal payout is split into flying pictures, and how the stored and the shown
 * balance move while they fly. The split is tested on its own as a plain calculation. The other
 * tests run a controller on a canvas with a gem template written by the fixture, and either pay
 * through CrystalPayout or spawn flights directly. A payout changes the stored balance at once and
 * the shown one with each arrival, so tests pay first, then step time and compare the two.
 */
#include "game/widgets/fly/FlyController.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/PlayerData.h"
#include "game/widgets/fly/CrystalPayout.h"
#include "tests/game/widgets/UiTestKit.h"
#include "tests/game/widgets/WidgetTestAssets.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

using namespace engine;
using namespace game;

TEST(CrystalPayout, PicturesAndSharesFollowFiveLogTenInSinglePrecision) {
    struct Case {
        int count, flights, per;
    };
    // The number of flights is five times the base ten logarithm, rounded up, and the share is the
    // count divided by the flights, rounded down. For 57 that is 8.78, so 9 flights of 6, which
    // leaves 3 over. Counts of 10 and 100 land exactly on 5 and 10, where the slightest excess
    // from rounding would add a flight. One crystal has a logarithm of 0 and flies nothing, like
    // zero and negative counts.
    const Case cases[] = {{1, 0, 0},  {2, 2, 1},     {7, 5, 1}, {10, 5, 2},
                          {57, 9, 6}, {100, 10, 10}, {0, 0, 0}, {-3, 0, 0}};
    for (const Case& c : cases) {
        const CrystalPayoutPlan plan = PlanCrystalPayout(c.count);
        EXPECT_EQ(plan.flights, c.flights) << c.count;
        EXPECT_EQ(plan.per, c.per) << c.count;
    }
}

using engine::PlayerStorage;

namespace {

class FlyControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui_test::UseTestScreen();
        RegisterUiComponents();
        _assets.Write("templates/TestGem", {{"name", "Gem"},
                                            {"components",
                                             {{{"type", "RectTransform"}, {"sizeDelta", {80, 80}}},
                                              {{"type", "Canvas"}},
                                              {{"type", "Image"}, {"shape", "Circle"}}}}});
        Canvas* canvas = ui_test::MakeCanvas();
        GameObject* root = GameObject::Create("Fly", &canvas->GetTransform());
        // Kept inactive so that the template path is set before the controller wakes.
        root->SetActive(false);
        _controller = root->AddComponent<FlyController>();
        _controller->gemTemplate = "templates/TestGem";
        root->SetActive(true);
        _start = ui_test::MakeElement(canvas->GetTransform(), Vec2(0, -400), Vec2(10), "Start");
        _finish = ui_test::MakeElement(canvas->GetTransform(), Vec2(400, 800), Vec2(10), "Finish");
        // The opening balance is set before the watcher connects, so it is not recorded as a step.
        PlayerData::SetCountСrystals(500);
        _balances.clear();
        _balanceWatch =
            Connect(PlayerData::ShownCrystalsChanged, [this](int count) { _balances.push_back(count); });
    }

    // The counter is written when the payout settles, which can be many frames later, so it must
    // outlive the flight.
    void Pay(int count, int* completions) {
        CrystalPayout::FlyGems(_controller, count, &_start->transform(), &_finish->transform(),
                               [completions] { ++*completions; });
    }

    widget_test::TestAssets _assets;
    FlyController* _controller = nullptr;
    GameObject* _start = nullptr;
    GameObject* _finish = nullptr;
    std::vector<int> _balances;
    // Declared after the list it fills, so it is destroyed first and the handler cannot write to a
    // dead vector.
    ScopedConnection _balanceWatch;
};

} // namespace

TEST_F(FlyControllerTest, OneCrystalFliesNothingAndSettlesAtOnce) {
    CrystalPickaper::SetCountGemsPickaped(1);
    int completions = 0;
    // With no flight there is no arrival to settle the payout, so it has to complete inside this
    // call. No time is stepped before the checks.
    Pay(1, &completions);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(PlayerData::CountСrystals(), 501);
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 0);
    EXPECT_EQ(_controller->GemsInFlight(), 0u);
}

// The payout is stored whole at once; each arrival shows its share, the last
// one the remainder, so the counters rise in steps and end exactly at start + count.
TEST_F(FlyControllerTest, ThePayoutIsStoredAtOnceAndEachArrivalShowsItsShare) {
    struct Case {
        int count;
        std::vector<int> steps;
    };
    // For 7 there are 5 flights of 1: four arrivals reach 504 and the last brings the remaining 3,
    // giving 507. For 57, eight arrivals of 6 reach 548 and the last brings 9.
    const Case cases[] = {{2, {501, 502}},
                          {7, {501, 502, 503, 504, 507}},
                          {57, {506, 512, 518, 524, 530, 536, 542, 548, 557}},
                          {100, {510, 520, 530, 540, 550, 560, 570, 580, 590, 600}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        PlayerData::SetCountСrystals(500);
        // Cleared after the balance is put back to 500, since that change can reach the watcher
        // too.
        _balances.clear();
        CrystalPickaper::SetCountGemsPickaped(c.count);
        int completions = 0;
        Pay(c.count, &completions);
        // Read from storage itself, before any frame runs, to show that the whole amount is saved
        // while the pictures are still on their way.
        EXPECT_EQ(PlayerStorage::GetInt(PlayerData::CRYSTAL_KEY, -1), 500 + c.count);
        EXPECT_EQ(PlayerData::ShownCrystals(), 500);
        EXPECT_EQ(_controller->GemsInFlight(), c.steps.size());
        StepSeconds(0.3);
        EXPECT_EQ(completions, 0);
        // The picked-up count is kept until the payout settles and only then goes to zero.
        EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), c.count);
        StepSeconds(1.0);
        EXPECT_EQ(_balances, c.steps);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(PlayerData::CountСrystals(), 500 + c.count);
        EXPECT_EQ(PlayerData::ShownCrystals(), 500 + c.count);
        EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 0);
        EXPECT_EQ(_controller->GemsInFlight(), 0u);
        StepSeconds(0.3);
    }
}

// A second payout that starts while the first one's crystals fly (two chests
// opened in a row) credits its own amount; together they add up exactly and
// each completes once.
TEST_F(FlyControllerTest, OverlappingPayoutsEachCreditTheirFullAmountExactlyOnce) {
    int first = 0;
    int second = 0;
    Pay(57, &first);
    StepSeconds(0.2);
    Pay(7, &second);
    StepSeconds(0.2);
    // Something else credits crystals meanwhile; no payout may overwrite it.
    PlayerData::SetCountСrystals(PlayerData::CountСrystals() + 1000);
    StepSeconds(1.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(PlayerData::CountСrystals(), 500 + 57 + 7 + 1000);
    // This sum holds only if arrivals add their share to the current balance. Writing a total
    // worked out at the start would lose the other payout or the 1000.
    EXPECT_EQ(PlayerData::ShownCrystals(), 500 + 57 + 7 + 1000);
    EXPECT_EQ(_controller->FlyGemCount(), 0);
}

TEST_F(FlyControllerTest, CrystalsOfOneRequestArriveInAnOrderOtherThanTheirSpawnOrder) {
    std::vector<GameObject*> spawned;
    _controller->SpawnFly(1000, 10, _start->transform(), _finish->transform(), FlyController::Kind::Gem,
                          nullptr, 1, nullptr);
    // Children are collected before any frame runs, so an index in this list stands for the spawn
    // order.
    for (Transform* child : _controller->GetTransform().children())
        spawned.push_back(&child->GetGameObject());
    ASSERT_EQ(spawned.size(), 10u);
    // Every picture draws above the pages.
    EXPECT_EQ(spawned[0]->GetComponent<Canvas>()->sortingOrder, 1000);
    EXPECT_TRUE(spawned[0]->GetComponent<Canvas>()->overrideSorting);
    std::vector<int> arrivals;
    // The frame limit ends the loop even if a picture never arrives; the size check after it then
    // fails.
    for (int frame = 0; frame < 120 && arrivals.size() < spawned.size(); ++frame) {
        StepFrames(1);
        for (std::size_t i = 0; i < spawned.size(); ++i) {
            // A picture counts as arrived once its scale passes 1.5, with a small margin for
            // rounding.
            const bool arrived = spawned[i]->transform().localScale().x > 1.5f + 1e-3f;
            // An arrived picture can stay large for several frames, so only its first sighting is
            // recorded. Pictures that arrive in the same frame are listed by index.
            if (arrived && std::find(arrivals.begin(), arrivals.end(), static_cast<int>(i)) == arrivals.end())
                arrivals.push_back(static_cast<int>(i));
        }
    }
    ASSERT_EQ(arrivals.size(), spawned.size());
    std::vector<int> spawnOrder(arrivals.size());
    std::iota(spawnOrder.begin(), spawnOrder.end(), 0);
    EXPECT_NE(arrivals, spawnOrder);
}

TEST_F(FlyControllerTest, StoppingEveryFlightStillSettlesThePayoutsInFlight) {
    int completions = 0;
    Pay(100, &completions);
    StepSeconds(0.5);
    // Destroying the pictures removes the arrivals that would have settled the payout, so this
    // call has to show the rest and run the completion itself.
    _controller->FlyAllDestroy(FlyController::Kind::Gem);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(PlayerData::CountСrystals(), 600);
    EXPECT_EQ(PlayerData::ShownCrystals(), 600);
    EXPECT_EQ(_controller->GemsInFlight(), 0u);
    // Another second shows that no surviving flight credits or completes a second time.
    StepSeconds(1.0);
    EXPECT_EQ(PlayerData::CountСrystals(), 600);
    EXPECT_EQ(_controller->GetTransform().childCount(), 0);
}

TEST_F(FlyControllerTest, AFlightOfNothingOrOfKindNoneNeverCallsBack) {
    int calls = 0;
    auto count = [&] { ++calls; };
    // The same counter fills both callback slots, so a call from either one would be noticed.
    _controller->SpawnFly(1000, 0, _start->transform(), _finish->transform(), FlyController::Kind::Gem, count,
                          1, count);
    _controller->SpawnFly(1000, 3, _start->transform(), _finish->transform(), FlyController::Kind::None,
                          count, 1, count);
    StepSeconds(1.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(_controller->GetTransform().childCount(), 0);
}
