// The monkey test: the game booted as the binary boots it, with the kit's
// simulated adverts, played for a long run of random input through the
// scripted input path: presses, drags and swipes anywhere on the screen,
// second fingers, and now and then a tap on whatever control a page offers
// (the start control, next level, claim, the reward page's next, try again,
// the shop, garage and chest room controls, an advert's close control), so every
// page the game opens is reached and played on. Run under ASan and UBSan (the asan preset), a sanitizer
// report fails it. After every frame it checks what a player must be able to
// rely on: the level never goes back and the analytics level goes with it,
// the crystals never go back but by a purchase, the save holds the keys held
// (0 to 3, those picked up on the road of the level in play aside), a way on
// always exists (play is running, or some control can be tapped) within a
// few seconds, and every page that opens is left again. Each run draws its
// own seed and prints it; ROLLCRUSH_MONKEY_SEED replays a run,
// ROLLCRUSH_MONKEY_FRAMES sets the length (default 100,000).
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameController.h"
#include "game/boot/GameBoot.h"
#include "game/bot/PageControls.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoOverlay.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/WheelGarage.h"
#include "game/progress/WheelLooks.h"
#include "game/screens/FinishBonusLevelPage.h"
#include "game/screens/FinishPage.h"
#include "game/screens/GamePage.h"
#include "game/screens/LoosePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/RevivePage.h"
#include "game/screens/RewardPage.h"
#include "game/screens/chestroom/ChestRoomPage.h"
#include "game/screens/garage/GaragePage.h"
#include "game/screens/shop/ShopPage.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

using namespace game;

namespace {
constexpr double FRAME = 1.0 / 60.0;
// Page switches, intros and advert countdowns take a few seconds; longer
// than this with nothing to play and nothing to tap is a dead end.
constexpr int MAX_FRAMES_WITHOUT_A_WAY_ON = 60 * 15;

int FramesToRun() {
    const char* text = std::getenv("ROLLCRUSH_MONKEY_FRAMES");
    const int frames = text ? std::atoi(text) : 0;
    return frames > 0 ? frames : 100000;
}

// A new seed per run, unless ROLLCRUSH_MONKEY_SEED names the one to replay.
unsigned SeedToRun() {
    const char* text = std::getenv("ROLLCRUSH_MONKEY_SEED");
    if (text && *text)
        return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    return std::random_device{}();
}

// Every operation a control of the game's pages names in the scene data:
// the level loop's pages, the bonus finish page, the shop, the chest room
// and the revive offer.
constexpr std::string_view CALLS[] = {
    PageControls::START,
    PageControls::NEXT_LEVEL,
    PageControls::CLAIM,
    PageControls::REWARD_NEXT,
    PageControls::RESTART,
    PageControls::SHOP,
    PageControls::SHOP_RIGHT,
    PageControls::SHOP_CLOSE,
    "ShopPage.LeftButtonClick",
    PageControls::GARAGE,
    PageControls::GARAGE_CLOSE,
    PageControls::GARAGE_ITEM,
    PageControls::GARAGE_CONFIRM,
    "ChestRoomItem.ClaimRewardButtonCLick",
    "ChestRoomPage.InterstitialFreeKeysClick",
    "ChestRoomPage.NextButtonCLick",
    "ChestRoomPage.NoThanksButtonClick",
    PageControls::NO_THANKS,
    PageControls::REVIVE,
    PageControls::BONUS_CLAIM,
    PageControls::BONUS_X5,
    "UnlockRandom.UnlockRandomButtonClick",
};

// The random player: one gesture at a time, each a few frames long.
class Monkey {
public:
    explicit Monkey(unsigned seed) : _random(seed) {}

    // Queues the next gesture once the last one has run out.
    void Act(PageControls& controls) {
        if (engine::ScriptedInput::queuedFrames() > 0)
            return;
        const int choice = Roll(0, 99);
        if (choice < 15) {
            if (std::optional<engine::Vec2> tap = AnyControl(controls))
                engine::ScriptedInput::QueueDrag(*tap, *tap, 1, Roll(0, 3));
        } else if (choice < 55) {
            // Swipes along the road, mostly forwards, at every speed.
            const engine::Vec2 from = Anywhere();
            const float reach = static_cast<float>(Roll(-200, 600));
            engine::ScriptedInput::QueueDrag(from,
                                             from + engine::Vec2(reach, static_cast<float>(Roll(-80, 80))),
                                             Roll(1, 30), Roll(0, 20));
        } else if (choice < 70) {
            engine::ScriptedInput::QueueDrag(Anywhere(), Anywhere(), Roll(1, 10), Roll(0, 5));
        } else if (choice < 80) {
            // A second finger lands, wanders and lifts while the first may be down.
            const engine::Vec2 at = Anywhere();
            const engine::Vec2 to = Anywhere();
            engine::ScriptedInput::QueueFrame([at] { engine::ScriptedInput::TouchDown(1, at); });
            engine::ScriptedInput::QueueFrame([to] { engine::ScriptedInput::TouchMove(1, to); });
            const bool cancel = Roll(0, 1) == 0;
            engine::ScriptedInput::QueueFrame([cancel] {
                if (cancel)
                    engine::ScriptedInput::TouchCancel(1);
                else
                    engine::ScriptedInput::TouchUp(1);
            });
        } else if (choice < 88) {
            const engine::Vec2 at = Anywhere();
            engine::ScriptedInput::QueueDrag(at, at, 1, 0);
        } else {
            engine::ScriptedInput::QueueWait(Roll(1, 90));
        }
    }

private:
    int Roll(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    engine::Vec2 Anywhere() {
        return {static_cast<float>(Roll(-20, engine::Screen::width() + 20)),
                static_cast<float>(Roll(-20, engine::Screen::height() + 20))};
    }
    std::optional<engine::Vec2> AnyControl(PageControls& controls) {
        if (TarvoOverlay* overlay = Tarvo::CurrentOverlay())
            if (engine::RectTransform* close = overlay->closeControl()) {
                engine::Vec3 c[4];
                close->GetWorldCorners(c);
                return engine::Vec2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
            }
        const std::string_view call =
            CALLS[static_cast<std::size_t>(Roll(0, static_cast<int>(std::size(CALLS)) - 1))];
        return controls.TapPoint(call);
    }

    std::mt19937 _random;
};

// True when the player has a way on: play runs, or a control can be tapped.
bool WayOn(PageControls& controls) {
    if (GameController::IsGameStarted())
        return true;
    // An advert counts down to its close control, or closes by itself.
    if (Tarvo::CurrentOverlay())
        return true;
    for (std::string_view call : CALLS)
        if (controls.TapPoint(call))
            return true;
    return false;
}

const char* PageName(const BasePage* page) {
    const PageManager* pages = PageManager::Instance();
    if (!pages || !page)
        return "none";
    if (page == pages->Get<GamePage>())
        return "game";
    if (page == pages->Get<FinishPage>())
        return "finish";
    if (page == pages->Get<LoosePage>())
        return "lose";
    if (page == pages->Get<RewardPage>())
        return "reward";
    if (page == pages->Get<ShopPage>())
        return "shop";
    if (page == pages->Get<GaragePage>())
        return "garage";
    if (page == pages->Get<ChestRoomPage>())
        return "chest room";
    if (page == pages->Get<FinishBonusLevelPage>())
        return "bonus finish";
    if (page == pages->Get<RevivePage>())
        return "revive";
    return "other";
}

class MonkeyPlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetEchoErrors(false);
        engine::DataFolder::SetPath(_data.String());
        engine::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Log::SetEchoErrors(true);
    }
    testing_support::TempFolder _data;
};
} // namespace

TEST_F(MonkeyPlayTest, RandomInputOnEveryPageNeverLosesProgressOrStrandsThePlayer) {
    Tarvo::SetMode(TarvoMode::Simulated);
    ASSERT_TRUE(GameBoot::Start());
    const unsigned seed = SeedToRun();
    std::printf("monkey: seed %u (ROLLCRUSH_MONKEY_SEED=%u replays it)\n", seed, seed);
    SCOPED_TRACE("ROLLCRUSH_MONKEY_SEED=" + std::to_string(seed));
    Monkey monkey(seed);
    PageControls controls;
    const int frames = FramesToRun();
    int level = PlayerData::CurrentLevel();
    int highestLevel = level;
    int crystals = PlayerData::CountСrystals();
    // What the purchases of this frame spent, the one way crystals go down.
    int spent = 0;
    engine::ScopedConnection bought =
        engine::Connect(WheelGarage::LookBought, [&](int look) { spent += WheelLooks::Get(look).Price; });
    int framesWithoutAWayOn = 0;
    std::set<std::string> pages;
    std::set<std::string> left;
    const BasePage* opened = nullptr;
    for (int frame = 0; frame < frames; ++frame) {
        monkey.Act(controls);
        spent = 0;
        engine::World::Step(FRAME);

        ASSERT_GE(PlayerData::CurrentLevel(), level) << "the level went back at frame " << frame;
        const bool won = PlayerData::CurrentLevel() > level;
        level = PlayerData::CurrentLevel();
        highestLevel = std::max(highestLevel, level);
        // (0 only in the first frames, before the start-up has read the save.)
        if (PlayerData::AnalyticsLevelIndex() != 0) {
            ASSERT_EQ(PlayerData::AnalyticsLevelIndex(), level)
                << "the analytics level parted at frame " << frame;
        }
        ASSERT_GE(PlayerData::CountСrystals(), crystals - spent) << "crystals went back at frame " << frame;
        crystals = PlayerData::CountСrystals();
        // The save holds the keys held but those picked up on the road of the level in play.
        const int storedKeys = engine::PlayerStorage::GetInt(ChestRoomController::KeyCount, 0);
        ASSERT_TRUE(storedKeys >= 0 && storedKeys <= ChestRoomController::MaxKeys)
            << storedKeys << " keys stored at frame " << frame;
        ASSERT_LE(storedKeys, ChestRoomController::CountKeys()) << "frame " << frame;
        if (won) {
            ASSERT_EQ(storedKeys, ChestRoomController::CountKeys())
                << "a won level's keys were not stored with it at frame " << frame;
        }
        if (const PageManager* manager = PageManager::Instance()) {
            if (opened && manager->OpenedPage() != opened)
                left.insert(PageName(opened));
            opened = manager->OpenedPage();
            pages.insert(PageName(opened));
        }

        framesWithoutAWayOn = WayOn(controls) ? 0 : framesWithoutAWayOn + 1;
        ASSERT_LT(framesWithoutAWayOn, MAX_FRAMES_WITHOUT_A_WAY_ON)
            << "nothing to play and nothing to tap since frame " << frame - framesWithoutAWayOn << " (page "
            << (PageManager::Instance() ? PageName(PageManager::Instance()->OpenedPage()) : "none") << ")";
    }
    std::string seen;
    for (const std::string& page : pages)
        seen += page + " ";
    std::printf("monkey: %d frames, levels 1 to %d, pages seen: %s\n", frames, highestLevel, seen.c_str());
    // Every page that opened was left again, but the one open at the end.
    for (const std::string& page : pages) {
        if (page != PageName(opened)) {
            EXPECT_TRUE(left.contains(page)) << "the " << page << " page opened and was never left";
        }
    }
    // A long run reaches every page of the level loop; a short local run may not.
    if (frames >= 100000) {
        for (const char* page : {"game", "finish", "lose"})
            EXPECT_TRUE(pages.contains(page)) << page << " page never reached; seen: " << seen;
        EXPECT_GT(highestLevel, 1);
    }
}
