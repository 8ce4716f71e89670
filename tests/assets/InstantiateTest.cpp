/*
 * Clones object trees and checks that the copy stands on its own. BuildOriginal makes a tree whose
 * components point at each other and at an object outside it, and the tests then compare the
 * clone's references, transforms and wake-up log with the original's. References within the tree
 * must lead to the clone's parts, and those leading out of it stay as they are. Awake and OnEnable
 * are recorded in the shared g_log, which has to be cleared before the step under test.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/assets/TemplateFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace testing_support;

namespace {
class InstantiateTest : public TemplateFixture {
protected:
    // Root (Probe "root" -> peer Rim, target Outside) / Body (inactive) / Rim (Probe "rim" -> peer root).
    void BuildOriginal() {
        outside = GameObject::Create("Outside");
        outsideProbe = outside->AddComponent<Probe>();
        outsideProbe->label = "outside";
        original = GameObject::Create("Root");
        original->SetTag("Wheel");
        original->transform().SetPosition(Vec3(3, 0, 0));
        original->transform().SetEulerAngles(Vec3(0, 0, 90));
        GameObject* body = GameObject::Create("Body", &original->transform());
        body->transform().SetLocalPosition(Vec3(0, 1, 0));
        GameObject* rim = GameObject::Create("Rim", &body->transform());
        rootProbe = original->AddComponent<Probe>();
        rimProbe = rim->AddComponent<Probe>();
        rootProbe->label = "root";
        rootProbe->speed = 4;
        rootProbe->kinds = {Fruit::Soap};
        // Root and Rim point at each other, so neither can be copied with finished references
        // first: the repointing needs both copies to exist.
        rootProbe->peer = rimProbe;
        rootProbe->target = outside;
        // One target inside the tree and one outside, so a list has to be repointed element by
        // element.
        rootProbe->targets = {body, outside};
        rootProbe->weakPeer = outsideProbe;
        rimProbe->label = "rim";
        rimProbe->peer = rootProbe;
        rimProbe->anchor = &original->transform();
        // Done after the probes were added, then the log is cleared, so what a test finds in g_log
        // comes from its own steps.
        body->SetActive(false);
        g_log.clear();
    }

    GameObject* outside = nullptr;
    Probe* outsideProbe = nullptr;
    GameObject* original = nullptr;
    Probe* rootProbe = nullptr;
    Probe* rimProbe = nullptr;
};
} // namespace

TEST_F(InstantiateTest, CloneCopiesFieldsAndRepointsInsideReferences) {
    BuildOriginal();
    GameObject* clone = Instantiate(*original);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, original);
    EXPECT_EQ(clone->name(), "Root");
    EXPECT_EQ(clone->tag(), "Wheel");
    ExpectNear(clone->transform().position(), Vec3(3, 0, 0));
    ExpectNear(clone->transform().eulerAngles(), Vec3(0, 0, 90));
    // Children are looked up through the clone's transform; from here on body is the copy, not the
    // object made in BuildOriginal.
    GameObject* body = &clone->transform().Find("Body")->GetGameObject();
    EXPECT_FALSE(body->activeSelf());
    ExpectNear(body->transform().localPosition(), Vec3(0, 1, 0));

    Probe* root = clone->GetComponent<Probe>();
    Probe* rim = clone->transform().Find("Body/Rim")->GetGameObject().GetComponent<Probe>();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(root->speed, 4);
    EXPECT_EQ(root->kinds, std::vector<Fruit>{Fruit::Soap});
    // Inside the tree: the clone's own parts.
    EXPECT_EQ(root->peer, rim);
    EXPECT_EQ(rim->peer, root);
    EXPECT_EQ(rim->anchor, &clone->transform());
    // Outside the tree: unchanged.
    EXPECT_EQ(root->target, outside);
    EXPECT_EQ(root->targets, (std::vector<GameObject*>{body, outside}));
    EXPECT_EQ(root->weakPeer.Get(), outsideProbe);
    // The original is untouched.
    EXPECT_EQ(rootProbe->peer, rimProbe);
    // Only the active part woke up, before Instantiate returned.
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake peer=rim", "root.OnEnable"}));
}

TEST_F(InstantiateTest, CloneUnderAParentKeepsLocalValues) {
    BuildOriginal();
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition(Vec3(0, 10, 0));
    // The original's local position (3, 0, 0) is kept under the new parent at (0, 10, 0), which
    // puts the clone at (3, 10, 0) in the world.
    GameObject* clone = Instantiate(*original, &holder->transform());
    EXPECT_EQ(clone->transform().parent(), &holder->transform());
    ExpectNear(clone->transform().localPosition(), Vec3(3, 0, 0));
    ExpectNear(clone->transform().position(), Vec3(3, 10, 0));
}

TEST_F(InstantiateTest, CloningIntoTheOriginalDoesNotRecurse) {
    BuildOriginal();
    const std::size_t before = World::ObjectCount();
    GameObject* clone = Instantiate(*original, &original->transform());
    EXPECT_EQ(clone->transform().parent(), &original->transform());
    // Three new objects: Root, Body and Rim. A copy that met itself among the original's children
    // would add more.
    EXPECT_EQ(World::ObjectCount(), before + 3);
    // The clone has Body alone, although the original now holds both Body and the clone.
    EXPECT_EQ(clone->transform().childCount(), 1);
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLoggedAndReferencesToThemCleared) {
    GameObject* o = GameObject::Create("Thing");
    Probe* p = o->AddComponent<Probe>();
    // A probe that is its own peer: the clone's probe must point at itself.
    p->peer = p;
    // Unlisted is not registered for cloning, so this reference has no counterpart in the copy to
    // lead to.
    p->other = o->AddComponent<Unlisted>();
    GameObject* clone = Instantiate(*o);
    EXPECT_EQ(clone->GetComponent<Unlisted>(), nullptr);
    EXPECT_EQ(clone->GetComponent<Probe>()->peer, clone->GetComponent<Probe>());
    // Pointing back into the original would be worse than pointing nowhere.
    EXPECT_EQ(clone->GetComponent<Probe>()->other, nullptr);
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_NE(Log::Captured().back().text.find("Unlisted"), std::string::npos);
}

TEST_F(InstantiateTest, DisabledComponentsStayDisabledAndInactiveOriginalsCloneInactive) {
    BuildOriginal();
    rootProbe->SetEnabled(false);
    GameObject* clone = Instantiate(*original);
    EXPECT_FALSE(clone->GetComponent<Probe>()->enabled());
    // A disabled component on an active object still gets Awake, but no OnEnable.
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake peer=rim"}));
    g_log.clear();
    // With the root inactive the whole clone sleeps, so not even Awake is logged.
    original->SetActive(false);
    GameObject* sleeping = Instantiate(*original);
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_TRUE(g_log.empty());
}

TEST_F(InstantiateTest, ATemplateInstanceClonesLikeAnyTree) {
    // The template names its peer by the child's name; once instantiated, that is an ordinary
    // reference that cloning has to repoint.
    Write("templates/Pair", R"({"name": "Pair", "components": [{"type": "Probe", "label": "a", "peer": "B"}],
                                 "children": [{"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})");
    GameObject* first = Templates::Instantiate("templates/Pair");
    GameObject* second = Instantiate(*first);
    Probe* b = second->transform().Find("B")->GetGameObject().GetComponent<Probe>();
    EXPECT_EQ(second->GetComponent<Probe>()->peer, b);
    // The clone's B must be a new component, otherwise the check above could pass with a peer
    // shared by both trees.
    EXPECT_NE(b, first->transform().Find("B")->GetGameObject().GetComponent<Probe>());
}
