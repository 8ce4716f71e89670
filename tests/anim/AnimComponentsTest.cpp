/*
 * Checks that animation components can be built from JSON templates. Each test writes a template
 * into a temporary folder, instantiates it through Templates, then looks at the resulting objects
 * and at the log. One test drives a well-formed template through its parameters, bindings, states
 * and clips; the other feeds in bad records.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class AnimComponentsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The component types must be registered before a template that names them is
        // instantiated.
        RegisterAnimComponents();
        Resources::SetRoot(_dir.String());
    }
    void Write(const std::string& name, const std::string& json) {
        // A template written as "Can" lands in templates/Can.json and is loaded as
        // "templates/Can".
        _dir.Write("templates/" + name + ".json", json);
    }
    testing_support::TempFolder _dir;
};
} // namespace

TEST_F(AnimComponentsTest, ControllerAndClipsComeFromTheTemplate) {
    // The Flatten keys are deliberately awkward: the key at 1 s comes before the one at 0 s, and
    // the latter gives a single number for a vector.
    Write("Can", R"({"name": "Can", "components": [
        {"type": "Animator",
         "parameters": [{"name": "Level", "type": "Int", "default": 2}],
         "floatBindings": [{"parameter": "Plus", "target": "Model", "property": "LocalScale",
                            "from": 1, "to": [2, 0.5, 2]}],
         "switchBindings": [{"parameter": "Boom", "target": "Model/Pieces", "activeWhen": true}],
         "states": [{"name": "Idle", "setFalse": ["Boom"]},
                    {"name": "Squash", "target": "Model", "clip": "Flatten"}]},
        {"type": "Animation", "clips": [{"name": "Spin", "loop": true, "tracks": [
            {"target": "Model", "property": "LocalEulerAngles", "keys": [
                {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 360, 0]}]}]}]}],
      "children": [{"name": "Model",
        "components": [{"type": "Animation", "clips": [{"name": "Flatten", "tracks": [
            {"property": "LocalPosition", "keys": [{"time": 1, "value": [0, -1, 0]}, {"time": 0, "value": 0}]}]}]}],
        "children": [{"name": "Pieces"}]}]})");
    GameObject* can = Templates::Instantiate("templates/Can");
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
    auto* animator = can->GetComponent<Animator>();
    Transform* model = can->transform().Find("Model");
    GameObject& pieces = model->Find("Pieces")->GetGameObject();
    EXPECT_EQ(animator->GetInteger("Level"), 2);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Nothing sets Boom here: entering Idle leaves it false, and the switch binding hides Pieces.
    EXPECT_FALSE(pieces.activeSelf());

    // At 1 the binding gives its "to" value in full.
    animator->SetFloat("Plus", 1);
    EXPECT_EQ(model->localScale(), Vec3(2, 0.5f, 2));
    animator->SetBool("Boom", true);
    EXPECT_TRUE(pieces.activeSelf());

    auto* flatten = model->GetGameObject().GetComponent<Animation>();
    flatten->SetSpeed("Flatten", -1);
    animator->Play("Squash");
    EXPECT_EQ(model->localPosition(), Vec3(0, -1, 0)); // backwards: starts at the end
    // The clip is 1 s long, so 1.2 s takes it past its start, where it stops and holds the key at
    // 0 s.
    StepSeconds(1.2);
    EXPECT_FALSE(flatten->IsPlaying());
    EXPECT_EQ(model->localPosition(), Vec3(0, 0, 0));
}

// Two faults are planted, a property name that does not exist and an unknown key in a state, and
// the object must still be created.
TEST_F(AnimComponentsTest, MalformedRecordsAreReportedAndSkipped) {
    Write("Bad", R"({"name": "Bad", "components": [{"type": "Animator",
        "floatBindings": [{"parameter": "Plus", "property": "Sideways"}],
        "states": [{"name": "Idle", "colour": "red"}]}]})");
    GameObject* bad = Templates::Instantiate("templates/Bad");
    ASSERT_NE(bad, nullptr);
    // A lower bound, so further messages about the same records do not break the test.
    EXPECT_GE(Log::ErrorCount(), 2);
    bool mentionsEnumerator = false;
    for (const LogLine& line : Log::Captured())
        mentionsEnumerator = mentionsEnumerator || line.text.find("Sideways") != std::string::npos;
    // The count alone would not show that the log names the offending value.
    EXPECT_TRUE(mentionsEnumerator);
}
