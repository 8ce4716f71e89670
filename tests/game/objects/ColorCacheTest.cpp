/*
 * Checks how the two colour caches treat duplicate and missing keys, then checks the real data.
 * Cash() fills a cache from a given list and Init() from the shipped storages, while GetConfig()
 * looks a colour up. Problems show up as logged errors, so the tests read the log as well as the
 * returned entry.
 */
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "game/objects/colors/BallToyCashConfigs.h"
#include "game/objects/colors/PasteConfigCash.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

namespace {
class ColorCacheTest : public testing_support::EngineTest {};

// The name is the only thing that tells these empty meshes apart, so it shows which entry a cache
// kept.
std::shared_ptr<const engine::Mesh> NamedMesh(const std::string& name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName(name);
    return mesh;
}
} // namespace

TEST_F(ColorCacheTest, DuplicatePasteColourKeepsTheFirstAndSaysSoOnce) {
    PasteConfigCash::Cash({{PasteColors::Red, "a", NamedMesh("first")},
                           {PasteColors::Blue, "b", NamedMesh("blue")},
                           {PasteColors::Red, "c", NamedMesh("second")}});
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Key exist Red"), 1);
    EXPECT_EQ(PasteConfigCash::GetConfig(PasteColors::Red).Mesh->name(), "first");
    EXPECT_EQ(PasteConfigCash::PasteConfigs().size(), 2u);
}

TEST_F(ColorCacheTest, MissingPasteColourFallsBackToRed) {
    PasteConfigCash::Cash({{PasteColors::Red, "a", NamedMesh("red")}});
    EXPECT_EQ(PasteConfigCash::GetConfig(PasteColors::Green).Mesh->name(), "red");
    // The spelling must match the logged text exactly.
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Key not fount Green"));
}

TEST_F(ColorCacheTest, WithoutRedTheLookupGivesAnEmptyLook) {
    BallToyCashConfigs::Cash({});
    // Red is absent too, so the fallback has nothing to give; the lookup still returns a usable
    // reference, with a null mesh.
    const BallToyConfig& none = BallToyCashConfigs::GetConfig(BallToyColor::Orange);
    EXPECT_EQ(none.SoloMesh, nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Key not fount Orange"));
}

TEST_F(ColorCacheTest, DuplicateBallColourKeepsTheFirst) {
    BallToyConfig first;
    first.BallToyColor = BallToyColor::Yellow;
    first.SoloMesh = NamedMesh("first");
    // The copy carries the same colour, so the keys collide and only the mesh differs.
    BallToyConfig second = first;
    second.SoloMesh = NamedMesh("second");
    BallToyCashConfigs::Cash({first, second});
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Key exist Yellow"), 1);
    EXPECT_EQ(BallToyCashConfigs::GetConfig(BallToyColor::Yellow).SoloMesh->name(), "first");
}

TEST_F(ColorCacheTest, RealStoragesHoldEveryColourOnce) {
    PasteConfigCash::Init();
    BallToyCashConfigs::Init();
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
    for (PasteColors c : {PasteColors::Red, PasteColors::Blue, PasteColors::Green})
        EXPECT_NE(PasteConfigCash::GetConfig(c).Mesh, nullptr) << engine::EnumName(c);
    for (BallToyColor c : {BallToyColor::Red, BallToyColor::Green, BallToyColor::Blue, BallToyColor::Orange,
                           BallToyColor::Yellow}) {
        const BallToyConfig& config = BallToyCashConfigs::GetConfig(c);
        EXPECT_NE(config.SoloMesh, nullptr) << engine::EnumName(c);
        EXPECT_FALSE(config._closedMesh.empty()) << engine::EnumName(c);
    }
    // A missing colour would fall back to Red's mesh and pass the null checks above; only the
    // logged error would reveal it.
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}
