/*
 * Builds game objects from JSON templates and checks that the component fields arrive with the
 * right values. SetUp registers the component types and points Resources at a temporary folder,
 * and a test then writes a template there; all of this has to be in place before Instantiate runs.
 * The log's error count shows whether fields were rejected on the way.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Slider.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {
class UiComponentsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterUiComponents();
        Resources::SetRoot(_dir.String());
    }
    // Templates::Instantiate takes the same path without the extension: "templates/Page" for the
    // file written as templates/Page.json.
    void Write(const std::string& name, const std::string& json) {
        _dir.Write("templates/" + name + ".json", json);
    }
    testing_support::TempFolder _dir;
};
} // namespace

TEST_F(UiComponentsTest, PageBuildsFromATemplateWithEveryField) {
    Write("Page", R"({"name": "Page", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasGroup", "alpha": 0.5}],
      "children": [
        {"name": "Bar", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "sizeDelta": [-80, 60], "anchoredPosition": [0, -40]},
            {"type": "Image", "color": "#33CC66", "shape": "RoundedRect", "cornerRadius": 30,
             "imageType": "Filled", "fillAmount": 0.4},
            {"type": "Slider", "value": 0.75, "fillRect": "Fill"},
            {"type": "ShineEffect", "duration": 2}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}]}]},
        {"name": "Title", "components": [
            {"type": "RectTransform", "sizeDelta": [600, 120]},
            {"type": "Text", "text": "<b>LEVEL</b> 1", "fontSize": 72, "alignment": "UpperRight",
             "shadowOffset": [0, -4]}]}]})");
    GameObject* page = Templates::Instantiate("templates/Page");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
    EXPECT_EQ(page->GetComponent<Canvas>()->sortingOrder, 3);
    EXPECT_FLOAT_EQ(page->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    // Find is checked first so that a missing child stops the test at the assertion below instead
    // of crashing it.
    GameObject* bar =
        page->transform().Find("Bar") ? &page->transform().Find("Bar")->GetGameObject() : nullptr;
    ASSERT_NE(bar, nullptr);
    auto* rt = bar->GetComponent<RectTransform>();
    // Anchors at 0 and 1 stretch the bar over the 1080-unit canvas, and the size delta takes 80
    // off: 1000. In y both anchors are 1, so the height is the 60 itself.
    EXPECT_EQ(rt->rect().size(), Vec2(1000, 60));
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0, -40));
    auto* image = bar->GetComponent<Image>();
    EXPECT_EQ(image->shape, ImageShape::RoundedRect);
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
    // CC is 204, and 204 / 255 is 0.8.
    EXPECT_NEAR(image->color.g, 0.8f, 1e-6f);
    auto* slider = bar->GetComponent<Slider>();
    ASSERT_NE(slider->fillRect(), nullptr);
    // 0.75 of the bar's 1000 units. The template gives the fill by name, and that child comes
    // later in the JSON than the slider referring to it.
    EXPECT_NEAR(slider->fillRect()->rect().width, 750, 1e-3f) << "the slider set its fill when it woke";
    auto* title = page->transform().Find("Title")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(title->text(), "<b>LEVEL</b> 1");
    EXPECT_EQ(title->alignment, TextAnchor::UpperRight);
    EXPECT_EQ(title->shadowOffset, Vec2(0, -4));
}

TEST_F(UiComponentsTest, BadFieldValuesAreReportedAndKeepDefaults) {
    Write("Bad", R"({"name": "Bad", "components": [
        {"type": "RectTransform", "pivot": "middle"}, {"type": "Image", "shape": "Hexagon", "fillAmount": 0.5}]})");
    GameObject* o = Templates::Instantiate("templates/Bad");
    ASSERT_NE(o, nullptr);
    // One error for the pivot, which is text instead of two numbers, and one for the unknown
    // shape. The valid fillAmount beside the bad shape is still applied.
    EXPECT_EQ(Log::ErrorCount(), 2);
    EXPECT_EQ(o->GetComponent<RectTransform>()->pivot(), Vec2(0.5f));
    EXPECT_EQ(o->GetComponent<Image>()->shape, ImageShape::Rectangle);
    EXPECT_FLOAT_EQ(o->GetComponent<Image>()->fillAmount(), 0.5f);
}
