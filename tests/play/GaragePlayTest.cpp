// The garage played as a player plays it, through the real input path: a look
// the balance cannot pay, one it can (asked once, then bought), the wheel of
// the next level in the bought look, drawn by the real renderer.
#include "game/progress/WheelGarage.h"
#include "game/screens/garage/GarageItem.h"
#include "game/screens/garage/GaragePage.h"
#include "game/wheel/WheelLookChanger.h"
#include "game/widgets/GarageShowroom.h"
#include "tests/play/ScreensPlay.h"

#include <cstdint>
#include <vector>

namespace play_tests {
namespace {

// Pixels of the wheel's own red (the tyre of the CHERRY look) in a square
// of the last drawn frame round the wheel's place on the screen. The road,
// the kerbs' orange and the default tyre's dark grey are not that red.
int CherryRedPixelsAroundTheWheel(Wheel& wheel) {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!Renderer::ReadFrame(rgba, width, height))
        return -1;
    // The camera's screen points are pixels of what it draws into.
    const Camera* camera = Camera::main();
    const Vec3 at = camera->WorldToScreenPoint(wheel.GetTransform().position());
    const float scale = static_cast<float>(width) / static_cast<float>(camera->pixelWidth());
    const int cx = static_cast<int>(at.x * scale);
    const int cy = static_cast<int>(at.y * scale);
    const int half = width / 10;
    int red = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height)
                continue;
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)) *
                                          4];
            if (p[0] > 90 && p[0] > 2 * p[1] && p[0] > 2 * p[2])
                ++red;
        }
    return red;
}

} // namespace

TEST_F(ScreensPlayTest, GarageBuysALookAndTheNextLevelsWheelWearsIt) {
    RendererOptions options;
    options.headless = true;
    options.drawOnDemand = true;
    ASSERT_TRUE(Renderer::Init(options));
    Screen::SetSize(1080, 1920);
    _drawn = true;
    // Enough for the cheapest look, not for the next.
    PlayerStorage::SetInt(PlayerData::CRYSTAL_KEY, 400);
    StartScene();
    StepSeconds(0.6);
    Wheel* wheel = Way()->GetWheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Find("GamePage/Logo/GarageButton")->activeInHierarchy(); }, 5));
    Renderer::RequestFrame();
    StepFrames(1);
    Shot("garage_title_before");
    const int redBefore = CherryRedPixelsAroundTheWheel(*wheel);

    TapWhenReady("GamePage/Logo/GarageButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("GaragePage") && !Shown("GamePage"); }, 2));
    StepSeconds(1.0);
    EXPECT_TRUE(GarageShowroom::IsShown());
    const std::string grid = "GaragePage/Panel/Board/Grid/";

    // Too dear: the price shakes, nothing is spent, no question is asked.
    const Vec3 price = Find(grid + "Look3/PriceRow")->transform().localPosition();
    TapOn(grid + "Look3");
    StepSeconds(0.1);
    EXPECT_NE(Find(grid + "Look3/PriceRow")->transform().localPosition(), price);
    StepSeconds(0.5);
    EXPECT_EQ(Find(grid + "Look3/PriceRow")->transform().localPosition(), price);
    EXPECT_FALSE(Find(grid + "Look3")->GetComponent<GarageItem>()->IsConfirming());
    EXPECT_EQ(PlayerData::CountСrystals(), 400);
    Renderer::RequestFrame();
    StepFrames(1);
    Shot("garage_open");

    // Affordable: the first tap only asks; the confirm control buys.
    TapOn(grid + "Look1");
    StepSeconds(0.1);
    EXPECT_TRUE(Find(grid + "Look1")->GetComponent<GarageItem>()->IsConfirming());
    EXPECT_EQ(PlayerData::CountСrystals(), 400);
    EXPECT_FALSE(WheelGarage::IsOwned(1));
    TapWhenReady(grid + "Look1/Confirm");
    EXPECT_EQ(PlayerData::CountСrystals(), 250);
    EXPECT_TRUE(WheelGarage::IsOwned(1));
    EXPECT_EQ(WheelGarage::Selected(), 1);
    EXPECT_TRUE(Find(grid + "Look1/Owned")->activeSelf());
    EXPECT_TRUE(Find(grid + "Look1/Badge")->activeSelf());
    EXPECT_FALSE(Find(grid + "Look0/Badge")->activeSelf());
    // The save holds the purchase already, while the crystals still fly.
    EXPECT_EQ(PlayerStorage::GetInt(PlayerData::CRYSTAL_KEY), 250);
    EXPECT_EQ(PlayerStorage::GetInt(WheelLooks::Get(1).OwnedKey), 1);
    StepSeconds(0.3);
    Renderer::RequestFrame();
    StepFrames(1);
    Shot("garage_bought");

    // An owned look is chosen with one tap, and the bought one again.
    TapOn(grid + "Look0");
    EXPECT_EQ(WheelGarage::Selected(), 0);
    TapOn(grid + "Look1");
    EXPECT_EQ(WheelGarage::Selected(), 1);
    EXPECT_EQ(PlayerData::CountСrystals(), 250);

    TapWhenReady("GaragePage/Panel/CloseButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("GaragePage"); }, 2));
    EXPECT_FALSE(GarageShowroom::IsShown());
    EXPECT_FALSE(GameController::IsGameStarted());

    // The level is played and left through the finish page: the next
    // level's wheel, on its title face, is the bought one.
    StepSeconds(0.3);
    StartLevel();
    StepSeconds(0.3);
    EXPECT_FALSE(Find("GamePage/Logo/GarageButton")->activeInHierarchy());
    Play(false);
    ASSERT_TRUE(WaitFor([&] { return Shown("FinishPage"); }, 2));
    TapWhenReady("FinishPage/Content/NextLevelButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("FinishPage"); }, 5));
    ASSERT_EQ(PlayerData::CurrentLevel(), 2);
    wheel = Way()->GetWheel();
    ASSERT_NE(wheel, nullptr);
    StepSeconds(1.5);
    Renderer::RequestFrame();
    StepFrames(1);
    Shot("garage_next_level");
    const int redAfter = CherryRedPixelsAroundTheWheel(*wheel);
    // The default wheel has red bolts, the CHERRY look a red tyre.
    EXPECT_GT(redAfter, 4 * redBefore)
        << "red pixels round the wheel: " << redBefore << " before, " << redAfter << " in the CHERRY look";
    EXPECT_GT(redAfter, 400);

    // The reports of the garage, in the analytics log.
    std::ifstream log(_data.Path() / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find(R"("event":"wheel_bought","look":1,"price":150)"), std::string::npos) << all;
    EXPECT_NE(all.find(R"("event":"wheel_selected","look":0)"), std::string::npos) << all;
}

} // namespace play_tests
