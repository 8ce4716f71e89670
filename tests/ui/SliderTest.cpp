/*
 * Checks that a slider keeps its value within 0 to 1, stretches its fill in proportion across an
 * 800 by 60 bar, and raises an event when the value really changes. The fixture builds a new bar
 * and fill for each test, and the tests then set the value directly or through a tween and read
 * back the fill's size.
 */
#include "engine/ui/Slider.h"

#include "engine/render/Screen.h"
#include "engine/ui/UiTweens.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Ui;

namespace {
class SliderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* bar = Ui::MakeElement(Ui::MakeCanvas()->GetTransform(), Vec2(0), {800, 60}, "Bar");
        // The fill starts with no size, so the widths measured later come from the slider.
        _fill = Ui::MakeElement(bar->transform(), Vec2(0), {0, 0}, "Fill")->GetComponent<RectTransform>();
        _slider = bar->AddComponent<Slider>();
        _slider->SetFillRect(_fill);
    }
    Slider* _slider = nullptr;
    RectTransform* _fill = nullptr;
};
} // namespace

TEST_F(SliderTest, ValueIsClampedAndStretchesTheFill) {
    std::vector<float> seen;
    const auto onValueChanged =
        engine::Connect(_slider->onValueChanged, [&seen](float v) { seen.push_back(v); });
    _slider->SetValue(0.25f);
    EXPECT_NEAR(_fill->rect().width, 200, 1e-3f);
    EXPECT_NEAR(_fill->rect().height, 60, 1e-3f);
    // The repeated 0.25 adds no event, while 3 and -1 become 1 and 0, so four calls give three
    // events.
    _slider->SetValue(0.25f);
    _slider->SetValue(3);
    _slider->SetValue(-1);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1, 0})) << "one event per change, clamped";
    EXPECT_NEAR(_fill->rect().width, 0, 1e-3f);
    // The fill still moves, to half of 800, but the event count stays at three.
    _slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_NEAR(_fill->rect().width, 400, 1e-3f);
}

TEST_F(SliderTest, ValueTweenMovesTheBarOverTime) {
    Tweens::Value(*_slider, 1, 0.5f).SetEase(Ease::Linear);
    // Half of a linear 0.5 second tween gives 0.5; the tolerance of 0.04 equals 0.02 seconds of
    // travel.
    StepSeconds(0.25);
    EXPECT_NEAR(_slider->value(), 0.5f, 0.04f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(_slider->value(), 1);
    EXPECT_NEAR(_fill->rect().width, 800, 1e-3f);
}
