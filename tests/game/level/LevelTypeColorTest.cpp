/*
 * Checks the colour looked up for each chunk kind, the colour settings that ship with the game,
 * and the helper that makes pictures transparent. The colour list is a shared instance: tests
 * either install their own before the first lookup or leave it alone and get the shipped asset. An
 * entirely empty list is filled in on lookup, a partly filled one only by validation.
 */
#include "game/level/LevelTypeColor.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/level/ColorHelper.h"
#include "game/level/ColorSettings.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Color;

namespace {
class LevelTypeColorTest : public testing_support::EngineTest {};
const Color WHITE{1, 1, 1, 1};
const Color RED{1, 0, 0, 1};
} // namespace

TEST_F(LevelTypeColorTest, EmptyListIsCompletedWithWhiteForEveryKindInOrder) {
    LevelTypeColor::SetInstance(LevelTypeColor{});
    // This first lookup triggers the completion, so it has to come before the list is inspected.
    EXPECT_EQ(LevelTypeColor::GetColor(ChunkType::Soap), WHITE);
    const auto& colors = LevelTypeColor::Instance().Colors;
    ASSERT_EQ(colors.size(), 15u);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        EXPECT_EQ(colors[i].Type, AllChunkTypes()[i]);
        EXPECT_EQ(colors[i].Color, WHITE);
    }
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(LevelTypeColorTest, PartialListIsNotCompletedAtRunTime) {
    LevelTypeColor colors;
    // Coke appears twice to show that the first entry wins. Apple is absent, so its lookup answers
    // red and logs one error, and the list keeps its 2 entries.
    colors.Colors = {{ChunkType::Coke, {0.2f, 0.3f, 0.4f, 1}}, {ChunkType::Coke, {0, 1, 0, 1}}};
    LevelTypeColor::SetInstance(colors);
    EXPECT_EQ(LevelTypeColor::GetColor(ChunkType::Coke), Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(LevelTypeColor::GetColor(ChunkType::Apple), RED);
    // The text has to match the logged message letter for letter.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Not fount colorr type"), 1);
    EXPECT_EQ(LevelTypeColor::Instance().Colors.size(), 2u);
}

TEST_F(LevelTypeColorTest, ValidationKeepsExistingPairsAndTheirOrder) {
    LevelTypeColor colors;
    colors.Colors = {{ChunkType::Finish, RED}, {ChunkType::Toothpaste, {0, 0, 1, 1}}};
    // The 2 given entries stay in front and the 13 missing kinds follow in the order of
    // AllChunkTypes, making 15.
    colors.OnValidate();
    ASSERT_EQ(colors.Colors.size(), 15u);
    EXPECT_EQ(colors.Colors[0].Type, ChunkType::Finish);
    EXPECT_EQ(colors.Colors[1].Color, Color(0, 0, 1, 1));
    EXPECT_EQ(colors.Colors[2].Type, ChunkType::Coke);
    EXPECT_EQ(colors.Colors.back().Type, ChunkType::Tutor);
}

TEST_F(LevelTypeColorTest, ShippedAssetsGiveEveryKindAColour) {
    // The real assets: one colour per kind, and colour settings with their material.
    for (ChunkType type : AllChunkTypes())
        LevelTypeColor::GetColor(type);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
    EXPECT_FALSE(ColorSettings::GetColorDatas().empty());
    EXPECT_NE(ColorSettings::GetMaterialsToChangeColor().FirstMaterial, nullptr);
}

TEST_F(LevelTypeColorTest, ZeroAMakesAnImageOrAGroupTransparent) {
    engine::GameObject* object = engine::GameObject::Create("Picture");
    auto* image = object->AddComponent<engine::Image>();
    image->color = Color(0.2f, 0.4f, 0.6f, 0.8f);
    ColorHelper::ZeroA(*image);
    // Only the alpha changes, from 0.8 to 0; the colour itself must survive.
    EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 0));
    auto* group = object->AddComponent<engine::CanvasGroup>();
    ColorHelper::ZeroA(*group);
    EXPECT_EQ(group->alpha(), 0.0f);
}
