/*
 * Checks the coloured flash that Effector shows through its static calls: the colour written to
 * the material, how long the flash object stays active and which callback runs. The fixture builds
 * one Effector with a hidden flash child, a material and a duration of 0.5 seconds, and the tests
 * then move simulated time with StepSeconds. The static calls name no instance, so they act on the
 * Effector added last.
 */
#include "game/camera/Effector.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

namespace {
class EffectorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* o = engine::GameObject::Create("Effector");
        flash = engine::GameObject::Create("Flash", &o->transform());
        flash->SetActive(false);
        material = std::make_shared<engine::Material>();
        effector = o->AddComponent<Effector>();
        effector->SetParts(flash, material, 0.5f);
        // The order matters: the second colour belongs to the finish effect and the third to the
        // defeat effect.
        effector->SetColors({0, 0, 1, 0.5f}, {0, 1, 0, 0.5f}, {1, 0, 0, 0.5f});
    }
    engine::GameObject* flash = nullptr;
    std::shared_ptr<engine::Material> material;
    Effector* effector = nullptr;
};
} // namespace

TEST_F(EffectorTest, FlashShowsForItsDurationThenCallsBack) {
    int done = 0;
    Effector::ShowFinishEffect([&done] { ++done; });
    EXPECT_EQ(material->color(), engine::Color(0, 1, 0, 0.5f));
    EXPECT_TRUE(flash->activeSelf());
    StepSeconds(0.4);
    EXPECT_TRUE(flash->activeSelf());
    // 0.4 + 0.2 = 0.6 seconds, just past the 0.5 second duration.
    StepSeconds(0.2);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_EQ(done, 1);
}

TEST_F(EffectorTest, ANewFlashReplacesTheRunningOneAndItsCallback) {
    int first = 0;
    int second = 0;
    Effector::ShowBoostEffect([&first] { ++first; });
    StepSeconds(0.3);
    Effector::ShowDefeatEffect([&second] { ++second; });
    EXPECT_EQ(material->color(), engine::Color(1, 0, 0, 0.5f));
    // At 0.7 seconds the first flash would have ended, but the second is only 0.4 seconds old, so
    // the object must still be active.
    StepSeconds(0.4); // past the first flash's end
    EXPECT_TRUE(flash->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(EffectorTest, WithoutMaterialItSaysSoAndStillFlashes) {
    effector->SetParts(flash, nullptr, 0.5f);
    Effector::ShowBoostEffect();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "_material not set"));
    EXPECT_TRUE(flash->activeSelf());
}

TEST_F(EffectorTest, TheLatestInstanceIsTheOneUsed) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    engine::GameObject* otherFlash = engine::GameObject::Create("OtherFlash", &other->transform());
    otherFlash->SetActive(false);
    auto* second = other->AddComponent<Effector>();
    second->SetParts(otherFlash, nullptr, 0.5f);
    Effector::ShowFinishEffect();
    EXPECT_TRUE(otherFlash->activeSelf());
    EXPECT_FALSE(flash->activeSelf());
}
