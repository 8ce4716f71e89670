/*
 * Checks how world values are derived from local values along a chain of parents, and how
 * re-parenting or a change further up reaches the objects below. The early tests compare small
 * hierarchies with numbers worked out by hand, while the last recomputes the expected pose from
 * the local values after each kind of change. Two tests also expect an object's worldVersion to
 * rise when its parent link or an ancestor changes.
 */
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using testing_support::ExpectNear;

namespace {
class TransformTest : public testing_support::EngineTest {};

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
    // Setting a world position solves for the local one: (10, 4, 0) less the parent's (10, 0, 0)
    // is (0, 4, 0), the turn about y leaves it alone, and dividing by the scale of 2 gives (0, 2,
    // 0).
    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().localPosition(), {0, 2, 0});
    ExpectNear(child->transform().InverseTransformPoint({10, 4, 0}), {0, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({5, 5, 0});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({1, 0, 0});

    // Keeping the world pose rewrites the local position: (1, 0, 0) - (5, 5, 0) = (-4, -5, 0).
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 0, 0});
    ExpectNear(b->transform().localPosition(), {-4, -5, 0});

    // With false the local values stay and the world pose moves instead, so the steps depend on
    // the local (-4, -5, 0) left above; back under a it becomes (1, 0, 0) again.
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
    // Read again after the re-parenting, so the next check can pass only through the parent's own
    // move.
    const auto v1 = o->transform().worldVersion();
    off->transform().SetLocalPosition({1, 0, 0});
    EXPECT_GT(o->transform().worldVersion(), v1);
}

// World values are kept between queries; every kind of change up the chain
// must reach a grandchild that was asked before it.
TEST_F(TransformTest, KeptWorldValuesFollowChangesUpTheChain) {
    struct Case {
        const char* what;
        void (*change)(Transform& top, Transform& middle, Transform& other);
    };
    const Case cases[] = {
        {"top moved",
         [](Transform& top, Transform&, Transform&) {
             top.SetLocalPosition({3, -2, 7});
         }},
        {"top rotated",
         [](Transform& top, Transform&, Transform&) {
             top.SetLocalEulerAngles({0, 0, 35});
         }},
        {"top scaled",
         [](Transform& top, Transform&, Transform&) {
             // Uneven scale above the leaf's 45 degree turn gives a sheared matrix, which a
             // separate position, rotation and scale could not express.
             top.SetLocalScale({2, 3, 1});
         }},
        {"middle rotated",
         [](Transform&, Transform& middle, Transform&) {
             middle.SetLocalEulerAngles({20, 0, 0});
         }},
        {"middle re-parented",
         [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, false); }},
        {"middle re-parented, world pose kept",
         [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, true); }},
        {"new parent moved after the move",
         [](Transform&, Transform& middle, Transform& other) {
             // The leaf is queried between the two changes, so its values are worked out under the
             // new parent before that parent turns.
             middle.SetParent(&other, false);
             (void)middle.GetChild(0)->position();
             other.SetLocalEulerAngles({0, 60, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* top = GameObject::Create("top");
        GameObject* middle = GameObject::Create("middle", &top->transform());
        GameObject* leaf = GameObject::Create("leaf", &middle->transform());
        GameObject* other = GameObject::Create("other");
        other->transform().SetLocalPosition({-5, 1, 0});
        other->transform().SetLocalEulerAngles({0, 0, -80});
        middle->transform().SetLocalPosition({1, 0, 0});
        leaf->transform().SetLocalPosition({0, 2, 0});
        leaf->transform().SetLocalEulerAngles({0, 45, 0});
        Transform& t = leaf->transform();
        // The version is read and the world values are queried before the change, so an answer
        // kept from here would show up as a wrong result below.
        const std::uint64_t before = t.worldVersion();
        (void)t.rotation();
        (void)t.localToWorldMatrix();

        c.change(top->transform(), middle->transform(), other->transform());

        // This holds even for the case that keeps the world pose: the version must rise although
        // the pose should come out the same.
        EXPECT_GT(t.worldVersion(), before);
        // Worked out afresh from the local values down the chain.
        glm::mat4 expected{1};
        Quat rotation{1, 0, 0, 0};
        std::vector<const Transform*> chain;
        // Walks up from the leaf but inserts at the front, so the root comes first, as the
        // products below need: top, middle, leaf, or other, middle, leaf after a re-parenting.
        for (const Transform* p = &t; p; p = p->parent())
            chain.insert(chain.begin(), p);
        for (const Transform* p : chain) {
            expected = expected * glm::translate(glm::mat4{1}, p->localPosition()) *
                       glm::mat4_cast(p->localRotation()) * glm::scale(glm::mat4{1}, p->localScale());
            rotation = rotation * p->localRotation();
        }
        ExpectNear(t.position(), Vec3(expected[3]));
        // The same products in the same order as without keeping anything.
        EXPECT_EQ(t.rotation(), rotation);
        // A point away from the origin also brings in the leaf's own rotation, which its position
        // alone would not show.
        ExpectNear(t.TransformPoint({1, 1, 1}), Vec3(expected * Vec4(1, 1, 1, 1)));
    }
}
