#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class TransformTest : public testing_support::EngineTest {};

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // forward of the parent is +x; scaled by 2.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().localPosition(), {0, 2, 0});
    ExpectNear(child->transform().InverseTransformPoint({10, 4, 0}), {0, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({5, 5, 0});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({1, 0, 0});

    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 0, 0});
    ExpectNear(b->transform().localPosition(), {-4, -5, 0});

    b->transform().SetParent(nullptr, false);
    ExpectNear(b->transform().position(), {-4, -5, 0});
    b->transform().SetParent(&a->transform(), false);
    ExpectNear(b->transform().position(), {1, 0, 0});
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
    // No cycles: a cannot become the child of its own child.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUpdatesActivationAndVersion) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* o = GameObject::Create("o");
    const auto v0 = o->transform().worldVersion();
    o->transform().SetParent(&off->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_GT(o->transform().worldVersion(), v0);
    const auto v1 = o->transform().worldVersion();
    off->transform().SetLocalPosition({1, 0, 0});
    EXPECT_GT(o->transform().worldVersion(), v1);
}
