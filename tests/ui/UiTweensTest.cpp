/*
 * Runs the UI tween shortcuts on a small canvas built by the fixture, moving time by hand with
 * StepSeconds. The first test checks values midway and after the end; the second destroys the
 * target while its tween is running.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Ui;

namespace {
class UiTweensTest : public testing_support::EngineTest {};
} // namespace

TEST_F(UiTweensTest, ShortcutsReachTheirEndValues) {
    Transform& canvas = Ui::MakeCanvas()->GetTransform();
    Image* image = Ui::MakeImage(canvas, Vec2(0), {100, 100}, Color(1, 1, 1, 1));
    auto* group = image->GetGameObject().AddComponent<CanvasGroup>();
    auto* rt = image->rectTransform();
    // Distinct channel values let the later check show that only alpha changed.
    image->color = Color(0.2f, 0.4f, 0.6f, 1);
    Tweens::Fade(*group, 0, 0.2f);
    Tweens::Fade(*image, 0.5f, 0.2f);
    Tweens::FillAmount(*image, 0.3f, 0.2f);
    Tweens::AnchorPos(*rt, Vec2(100, -50), 0.2f);
    Tweens::SizeDelta(*rt, Vec2(40, 30), 0.2f);
    // Halfway through the 0.2 s tweens, so the group's alpha must lie strictly between its ends.
    StepSeconds(0.1);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    StepSeconds(0.2);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 0.5f)) << "a fade leaves the other channels alone";
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(100, -50));
    EXPECT_EQ(rt->sizeDelta(), Vec2(40, 30));
    // Started once the fade is over, so two tweens don't write the colour at once.
    Tweens::ToColor(*image, Color(1, 0, 0, 1), 0.1f);
    StepSeconds(0.2);
    EXPECT_EQ(image->color, Color(1, 0, 0, 1));
}

TEST_F(UiTweensTest, TweenOfADestroyedElementDiesQuietly) {
    Image* image = Ui::MakeImage(Ui::MakeCanvas()->GetTransform(), Vec2(0), {100, 100}, Color(1));
    Tween fade = Tweens::Fade(*image, 0, 1);
    bool completed = false;
    fade.OnComplete([&completed] { completed = true; });
    StepSeconds(0.2);
    GameObject::Destroy(&image->GetGameObject());
    // 1.4 s in total, past the 1 s duration: a surviving tween would have set the flag.
    StepSeconds(1.2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(completed);
}
