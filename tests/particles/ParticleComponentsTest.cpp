/*
 * Loads particle effects from JSON templates and checks that the fields reach the ParticleSystem
 * component and that the effect then plays. Each test writes its template into a temporary folder,
 * instantiates it by path and looks at both the error count and the component.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class ParticleComponentsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both this and the root must be in place before a template is instantiated, since it
        // names its component type and is read from under that root.
        RegisterParticleComponents();
        Resources::SetRoot(_dir.String());
    }
    void Write(const std::string& name, const std::string& json) {
        _dir.Write("templates/" + name + ".json", json);
    }
    testing_support::TempFolder _dir;
};
} // namespace

TEST_F(ParticleComponentsTest, EffectTemplatePlaysItsBurstOnActivation) {
    Write("Burst", R"({"name": "Burst", "components": [{"type": "ParticleSystem",
        "playOnAwake": true, "duration": 0.5, "rateOverTime": 0, "startLifetime": [0.3, 0.3],
        "startSpeed": [1, 2], "startSize": [0.1, 0.2], "startColor": [1, 0.5, 0, 1], "spreadAngle": 40,
        "gravityModifier": 0.5, "simulationSpace": "World", "maxParticles": 100,
        "bursts": [{"time": 0, "count": 25}],
        "sizeOverLifetime": [{"time": 0, "multiplier": 1}, {"time": 1, "multiplier": 0}],
        "colorOverLifetime": [{"time": 0, "color": [1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}]})");
    GameObject* o = Templates::Instantiate("templates/Burst");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
    auto* ps = o->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_TRUE(ps->IsPlaying());
    StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 25);
    // The start colour's green of 0.5 is multiplied by the colour curve, which keeps green at 1
    // throughout.
    EXPECT_FLOAT_EQ(ps->Particles().front().color.g, 0.5f);
    // The lifetime range is 0.3 to 0.3, so after 0.4 s the whole burst has expired.
    StepSeconds(0.4);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleComponentsTest, BadBurstIsReportedAndTheRestLoads) {
    Write("Bad", R"({"name": "Bad", "components": [{"type": "ParticleSystem", "rateOverTime": 3,
        "bursts": [{"time": 0, "count": 5}, {"time": 0, "cuont": 5}]}]})");
    GameObject* o = Templates::Instantiate("templates/Bad");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Log::ErrorCount(), 1);
    auto* ps = o->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->rateOverTime, 3);
    // The entry with the unknown key "cuont" costs one error but keeps its place in the list, so
    // the size is 2.
    EXPECT_EQ(ps->bursts.size(), 2u);
    EXPECT_EQ(ps->bursts[0].count, 5);
}
