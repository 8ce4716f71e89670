// The lose page's hint after each kind of death, met in real play: the bot
// rushes into a raised barrier, crawls onto armed spikes, or cruises into a
// plain killer standing on the road, and the page that follows speaks of it.
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "game/objects/obstacles/HazardKind.h"
#include "tests/play/ScreensPlay.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

enum class Death { RedLight, Spikes, Killer };

struct HintCase {
    const char* name;
    Death death;
    std::vector<ChunkType> chunks;
    HazardKind kind;
    const char* hint;
};

class LoseHintPlayTest : public play_tests::ScreensPlayTest, public testing::WithParamInterface<HintCase> {};

TEST_P(LoseHintPlayTest, TheLosePageHintSpeaksOfWhatKilledTheWheel) {
    const HintCase& c = GetParam();
    // No revive offer: the death leads straight to the lose page.
    Tarvo::SetMode(TarvoMode::None);
    StartScene([&] {
        Generator()->_isDebug = true;
        Generator()->_debug = c.chunks;
    });
    StepSeconds(1.5);
    StartLevel();
    ASSERT_TRUE(GameController::IsGameStarted());
    switch (c.death) {
    case Death::RedLight:
        RushIntoTheRedLight();
        break;
    case Death::Spikes:
        // Too slow for the ramp's jump: the wheel lands on the armed spikes.
        DriveUntilDead(3.0f);
        break;
    case Death::Killer: {
        // A killer standing on the road a little ahead of the wheel.
        const Vec3 at = Way()->GetWheel()->GetTransform().position();
        GameObject* block = GameObject::Create("Block");
        block->SetTag("Killer");
        block->transform().SetPosition(at + Vec3(8, 0, 0));
        auto* box = block->AddComponent<BoxCollider2D>();
        box->SetSize({1, 4});
        box->SetIsTrigger(true);
        DriveUntilDead(6.0f);
        break;
    }
    }
    ASSERT_TRUE(WaitFor([&] { return Shown("LoosePage"); }, 1)) << c.name;
    auto* page = Find("LoosePage")->GetComponent<LoosePage>();
    EXPECT_EQ(page->LastDeath(), c.kind) << c.name;
    EXPECT_EQ(Find("LoosePage/Content/Encourage/Line2")->GetComponent<Text>()->text(), c.hint) << c.name;
    StepSeconds(1.8);
    Shot(std::string("lose_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(EachDeath, LoseHintPlayTest,
                         testing::Values(HintCase{"red_light",
                                                  Death::RedLight,
                                                  {ChunkType::TrafficLights, ChunkType::Soap},
                                                  HazardKind::RedLight,
                                                  "Wait for the green light"},
                                         HintCase{"spikes",
                                                  Death::Spikes,
                                                  {ChunkType::TramlinWithSpikes, ChunkType::Soap},
                                                  HazardKind::Spikes,
                                                  "Hit the ramp at full speed"},
                                         HintCase{"killer",
                                                  Death::Killer,
                                                  {ChunkType::Soap, ChunkType::Soap},
                                                  HazardKind::Killer,
                                                  "Watch out for hazards"}),
                         [](const testing::TestParamInfo<HintCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
