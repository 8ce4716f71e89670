#include "engine/ui/GridLayoutGroup.h"

#include "engine/render/Screen.h"
#include "engine/scene/World.h"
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
