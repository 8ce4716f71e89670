#include "engine/ui/GridLayoutGroup.h"

#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Ui;

namespace {
class GridLayoutGroupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
        GameObject* panel = Ui::MakeElement(Ui::MakeCanvas()->GetTransform(), Vec2(0), {900, 900}, "Grid");
        _grid = panel->AddComponent<GridLayoutGroup>();
        _grid->cellSize = {100, 100};
        _grid->columns = 2;
        for (int i = 0; i < 3; ++i)
            _cells.push_back(Ui::MakeElement(panel->transform(), Vec2(0), {10, 10}, "Cell"));
    }
    Vec2 At(GameObject* cell) { return cell->GetComponent<RectTransform>()->anchoredPosition(); }
    GridLayoutGroup* _grid = nullptr;
    std::vector<GameObject*> _cells;
};
} // namespace

// The grid keeps each child's rect between frames; every change to the
// children must still be laid out as a fresh look at them would.
TEST_F(GridLayoutGroupTest, CellsFollowChangesToTheChildren) {
    _grid->Apply();
    EXPECT_EQ(At(_cells[0]), Vec2(-50, 50));
    EXPECT_EQ(At(_cells[1]), Vec2(50, 50));
    EXPECT_EQ(At(_cells[2]), Vec2(-50, -50));

    // Order changed without a change of parent.
    _cells[2]->transform().SetSiblingIndex(0);
    _grid->Apply();
    EXPECT_EQ(At(_cells[2]), Vec2(-50, 50));
    EXPECT_EQ(At(_cells[0]), Vec2(50, 50));

    // A hidden child leaves its place to the next.
    _cells[2]->SetActive(false);
    _grid->Apply();
    EXPECT_EQ(At(_cells[0]), Vec2(-50, 0));
    EXPECT_EQ(At(_cells[1]), Vec2(50, 0));
    _cells[2]->SetActive(true);

    // A child taken away, and a plain child that gains a rect later.
    _cells[1]->transform().SetParent(nullptr, false);
    GameObject* plain = GameObject::Create("Plain", &_grid->GetTransform());
    _grid->Apply();
    EXPECT_EQ(At(_cells[0]), Vec2(50, 0));
    plain->AddComponent<RectTransform>();
    _grid->Apply();
    EXPECT_EQ(At(plain), Vec2(-50, -50));

    // A rect destroyed (at the end of the frame): the child is no cell any more.
    GameObject::Destroy(_cells[0]->GetComponent<RectTransform>());
    World::Step(1.0 / 60);
    EXPECT_EQ(_cells[0]->GetComponent<RectTransform>(), nullptr);
    _grid->Apply();
    EXPECT_EQ(At(_cells[2]), Vec2(-50, 0));
    EXPECT_EQ(At(plain), Vec2(50, 0));
}

// A grid on a page that is not shown (its canvas disabled) leaves its cells
// alone; the frame the page is shown again lays out what changed meanwhile,
// before it is drawn. The canvases are found again after a re-parenting.
TEST_F(GridLayoutGroupTest, AHiddenCanvasLaysOutNothingUntilItIsShown) {
    World::Step(1.0 / 60);
    EXPECT_EQ(At(_cells[2]), Vec2(-50, -50));
    Canvas* page = _grid->GetTransform().parent()->GetGameObject().GetComponent<Canvas>();
    ASSERT_NE(page, nullptr);
    page->SetEnabled(false);
    _cells[0]->SetActive(false);
    World::Step(1.0 / 60);
    EXPECT_EQ(At(_cells[2]), Vec2(-50, -50));
    page->SetEnabled(true);
    World::Step(1.0 / 60);
    EXPECT_EQ(At(_cells[2]), Vec2(50, 0));

    // Moved under another, hidden page: hidden by that one's canvas now.
    Canvas* other = Ui::MakeCanvas();
    other->SetEnabled(false);
    _grid->GetTransform().SetParent(&other->GetTransform(), false);
    _cells[0]->SetActive(true);
    World::Step(1.0 / 60);
    EXPECT_EQ(At(_cells[2]), Vec2(50, 0));
    other->SetEnabled(true);
    World::Step(1.0 / 60);
    EXPECT_EQ(At(_cells[2]), Vec2(-50, -50));
}
