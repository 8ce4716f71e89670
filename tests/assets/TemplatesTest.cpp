/*
 * Checks how JSON templates become trees of game objects, with fields filled, references wired,
 * nested templates placed, and Awake and OnEnable run in order. Tests write JSON through the
 * shared fixture, instantiate it, then look at the objects, the captured log, and g_log, where
 * Probes note their lifecycle calls. Bad content must log an error and still leave a usable tree,
 * but a template that is missing or does not parse gives null. Files are cached, so a test that
 * rewrites a path has to clear Resources before loading it again.
 */
#include "engine/assets/Templates.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/RequiredReference.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "tests/assets/TemplateFixture.h"
#include "tests/support/RecordedAsserts.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace testing_support;

namespace {
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TemplatesTest : public TemplateFixture {};

// An empty path means the root itself and does not go through Find. A path that leads nowhere, or
// an object without a Probe, gives null.
Probe* ProbeOn(GameObject* root, std::string_view path) {
    Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
    return t ? t->GetGameObject().GetComponent<Probe>() : nullptr;
}
} // namespace

TEST_F(TemplatesTest, EveryFieldKindIsReadFromJson) {
    Write("DataSheets/Warm", R"({"colors": [[1, 0, 0], "#00FF0080"]})");
    Write("templates/All", R"({
      "name": "All", "tag": "Finish", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [{"type": "Probe", "label": "all", "speed": 2.5, "count": -3, "flag": true,
                      "offset": [1, 2, 3], "size": [4, 5], "tint": "#FF000080", "turn": [-90, 0, 0],
                      "kind": "Coke", "kinds": ["Soap", "Apple"], "numbers": [1, 2, 3],
                      "palette": "DataSheets/Warm", "stats": {"hits": 7}}]})");
    GameObject* o = Templates::Instantiate("templates/All");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
    EXPECT_EQ(o->name(), "All");
    EXPECT_EQ(o->tag(), "Finish");
    ExpectNear(o->transform().localPosition(), Vec3(1, 2, 3));
    ExpectNear(o->transform().localEulerAngles(), Vec3(0, 90, 0));
    ExpectNear(o->transform().localScale(), Vec3(2, 2, 2));
    Probe* p = o->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->count, -3);
    EXPECT_TRUE(p->flag);
    ExpectNear(p->offset, Vec3(1, 2, 3));
    EXPECT_EQ(p->size, Vec2(4, 5));
    // The last pair of digits in "#FF000080" is alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6f);
    // The angle written as -90 comes back as 270, which is the same rotation.
    ExpectNear(math::ToEuler(p->turn), Vec3(270, 0, 0));
    EXPECT_EQ(p->kind, Fruit::Coke);
    EXPECT_EQ(p->kinds, (std::vector<Fruit>{Fruit::Soap, Fruit::Apple}));
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_NE(p->palette, nullptr);
    // Asserted, not just expected, because the next line would read past the end of an empty list.
    ASSERT_EQ(p->palette->colors.size(), 2u);
    EXPECT_EQ(p->palette->colors[0], Color(1, 0, 0, 1));
    EXPECT_EQ(p->stats.hits, 7);
    // Asset references share the store's instance.
    EXPECT_EQ(p->palette, Resources::Load<Palette>("DataSheets/Warm"));
}

// References by path: from the holder ("Child", "..", "."), from the root of
// the template that wrote them ("/..."), to objects, transforms and components.
TEST_F(TemplatesTest, ReferencesAreWiredBeforeAwake) {
    // The two Probes point at each other, so neither can be wired until both exist. Seen from Rim,
    // ".." is Body and "../.." is Root. The field's type decides what a path yields: for the same
    // "/", peer gets the Probe on the root, while an object or transform field gets the object or
    // its transform.
    Write("templates/Linked", R"({
      "name": "Root",
      "components": [{"type": "Probe", "label": "root", "peer": "Body/Rim", "targets": ["Body", ".", "/Body/Rim"]}],
      "children": [{"name": "Body", "children": [{"name": "Rim",
        "components": [{"type": "Probe", "label": "rim", "peer": "/", "target": "..", "anchor": "../..",
                        "weakPeer": "/"}]}]}]})");
    GameObject* root = Templates::Instantiate("templates/Linked");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
    Probe* rootProbe = ProbeOn(root, "");
    Probe* rim = ProbeOn(root, "Body/Rim");
    EXPECT_EQ(rootProbe->peer, rim);
    EXPECT_EQ(rootProbe->targets, (std::vector<GameObject*>{&root->transform().Find("Body")->GetGameObject(),
                                                            root, &rim->GetGameObject()}));
    EXPECT_EQ(rim->peer, rootProbe);
    EXPECT_EQ(rim->weakPeer.Get(), rootProbe);
    EXPECT_EQ(rim->target, &root->transform().Find("Body")->GetGameObject());
    EXPECT_EQ(rim->anchor, &root->transform());
    // Awake ran after wiring, parents first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake peer=rim", "root.OnEnable", "rim.Awake peer=root",
                                               "rim.OnEnable"}));
}

// A component that cannot work without the object its template binds.
class Lamp : public Component {
public:
    // Stays null when the template binds nothing, and that is what Awake looks for.
    GameObject* bulb = nullptr;
    static void Describe(TypeBuilder<Lamp>& b) { b.Field("bulb", &Lamp::bulb); }
    // This check has to wait for Awake, because references are wired after the component is
    // constructed and before Awake runs.
    void Awake() override { RequireReference(*this, bulb, "bulb"); }
};

// A reference the data leaves out is a data error that names the object and
// the field, and a broken contract that a debug or sanitizer build stops at;
// one the data sets, or one whose path finds nothing, is told apart.
TEST_F(TemplatesTest, AReferenceTheTemplateLacksIsNamedAndBreaksTheContract) {
    // The fixture registers only the Probe types. Without this line Lamp would be an unknown type
    // and its Awake would never run.
    ComponentRegistry::Register<Lamp>("Lamp");
    struct Case {
        const char* name;
        // The JSON text of the whole component, spliced into the template below.
        const char* lamp;
        bool bound;
    };
    const Case cases[] = {
        {"left out", R"({"type": "Lamp"})", false},
        {"null", R"({"type": "Lamp", "bulb": null})", false},
        {"a path that finds nothing", R"({"type": "Lamp", "bulb": "Nowhere"})", false},
        {"set", R"({"type": "Lamp", "bulb": "Bulb"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearCaptured();
        // The Bulb object is in the tree for all the rows, so they differ only in the reference to
        // it. Lamp sits one level down so that the message has a full path, "Porch/Lamp", to show.
        Write("templates/Porch", std::string(R"({"name": "Porch", "children": [{"name": "Lamp",
          "components": [)") + c.lamp +
                                     R"(], "children": [{"name": "Bulb"}]}]})");
        // The rows rewrite the same path; without this the first row's cached file would be built
        // again for the others.
        Resources::Clear();
        // Must exist before Instantiate, because Awake runs inside that call and the contract
        // breaks there.
        const RecordedAsserts asserts;
        GameObject* porch = Templates::Instantiate("templates/Porch");
        ASSERT_NE(porch, nullptr);
        // Compared with !c.bound so that it works both ways: the message must appear in the three
        // unbound rows and must be absent when the bulb is set.
        EXPECT_EQ(Log::Contains(LogLevel::Error, "Porch/Lamp: Lamp.bulb is not set (its template binds no "
                                                 "object there); the component does without it"),
                  !c.bound);
        EXPECT_EQ(asserts.failures().size(), RecordedAsserts::Expected(c.bound ? 0 : 1));
        GameObject::DestroyImmediate(porch);
    }
}

// A nested template keeps its own scope: its "/" is its own root, wherever it lands.
TEST_F(TemplatesTest, NestedTemplatesTakeOverridesAndKeepTheirOwnReferences) {
    // Both references start with "/". If that meant the outermost root, target would be Car, and
    // "/Glow" would find nothing, since Car has no such child.
    Write("templates/Spark", R"({
      "name": "Spark", "position": [5, 5, 5],
      "components": [{"type": "Probe", "label": "spark", "target": "/", "anchor": "/Glow"}],
      "children": [{"name": "Glow"}]})");
    // Left overrides the position, while Off gives none and so keeps Spark's own (5, 5, 5). The
    // component listed under Off is added to the one Spark brings and does not replace it.
    Write("templates/Car", R"({
      "name": "Car",
      "components": [{"type": "Probe", "label": "car", "peer": "Left"}],
      "children": [
        {"template": "templates/Spark", "name": "Left", "position": [-1, 0, 0]},
        {"template": "templates/Spark", "name": "Off", "active": false,
         "components": [{"type": "Probe", "label": "extra", "target": "/"}]}]})");
    GameObject* car = Templates::Instantiate("templates/Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
    // The outer file renames the nested roots, so they are found as "Left" and "Off", not "Spark".
    GameObject* left = &car->transform().Find("Left")->GetGameObject();
    GameObject* off = &car->transform().Find("Off")->GetGameObject();
    ExpectNear(left->transform().localPosition(), Vec3(-1, 0, 0));
    ExpectNear(off->transform().localPosition(), Vec3(5, 5, 5));
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(ProbeOn(car, "")->peer, left->GetComponent<Probe>());
    EXPECT_EQ(left->GetComponent<Probe>()->target, left);
    EXPECT_EQ(left->GetComponent<Probe>()->anchor, left->transform().Find("Glow"));
    // An addition written in the outer file resolves "/" in the outer file.
    std::vector<Probe*> offProbes = off->GetComponents<Probe>();
    // Spark's own Probe comes first and the added one second. Their "/" differs although they
    // share an object, because the file that wrote a reference sets its scope, not the object that
    // holds it.
    ASSERT_EQ(offProbes.size(), 2u);
    EXPECT_EQ(offProbes[1]->target, car);
    // The inactive nested copy has not woken up.
    EXPECT_EQ(g_log, (std::vector<std::string>{"car.Awake peer=spark", "car.OnEnable", "spark.Awake",
                                               "spark.OnEnable"}));
}

TEST_F(TemplatesTest, LifecycleRespectsActiveFlagsAndDisabledComponents) {
    Write("templates/Flags", R"({
      "name": "Flags", "active": false,
      "components": [{"type": "Probe", "label": "a"}, {"type": "Probe", "label": "b", "enabled": false}],
      "children": [{"name": "Child", "components": [{"type": "Probe", "label": "c"}]}]})");
    GameObject* parent = GameObject::Create("Parent");
    // The template gives no position, so its root has a local offset of zero and must end up where
    // the parent is, at (10, 0, 0).
    parent->transform().SetPosition(Vec3(10, 0, 0));
    GameObject* o = Templates::Instantiate("templates/Flags", &parent->transform());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->transform().parent(), &parent->transform());
    ExpectNear(o->transform().position(), Vec3(10, 0, 0));
    // An inactive root holds back everything below it, including Child, whose own flag is on.
    EXPECT_TRUE(g_log.empty());
    o->SetActive(true);
    // Awake depends on the object being active, OnEnable on the component being enabled as well,
    // so "b" wakes but is not enabled. The root's components all have their turn before the
    // child's.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "c.Awake", "c.OnEnable"}));
}

// Bad content is logged with the file and skipped; the rest of the tree builds.
TEST_F(TemplatesTest, BadContentIsLoggedAndSkipped) {
    struct Case {
        const char* what;
        const char* json;
        const char* logged; // part of the single error line
    };
    // The spellings "sped" and "postion" are meant to be wrong: unknown names have to be reported,
    // not passed over. "coke" fails because enumerator names are case-sensitive. From the
    // template's root, ".." would step outside it. "Probe.numbers[1]" counts from zero and so
    // points at "x". The self-nesting row names the very file it is written to, which would never
    // end without a guard.
    const Case cases[] = {
        {"unknown type", R"({"components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
        {"unknown field", R"({"components": [{"type": "Probe", "sped": 1}]})", "Probe has no field \"sped\""},
        {"wrong value", R"({"components": [{"type": "Probe", "speed": "fast"}]})",
         "Probe.speed: expected a number"},
        {"fraction for int", R"({"components": [{"type": "Probe", "count": 1.5}]})",
         "expected a whole number"},
        {"unknown enum", R"({"components": [{"type": "Probe", "kind": "coke"}]})",
         "unknown enumerator \"coke\""},
        {"bad element", R"({"components": [{"type": "Probe", "numbers": [1, "x", 3]}]})", "Probe.numbers[1]"},
        {"missing path", R"({"components": [{"type": "Probe", "target": "Nowhere"}]})", "no object at path"},
        {"outside the template", R"({"components": [{"type": "Probe", "target": ".."}]})",
         "no object at path"},
        {"wrong component",
         R"({"components": [{"type": "Probe", "peer": "Child"}], "children": [{"name": "Child"}]})",
         "has nothing of the field's type"},
        {"missing asset", R"({"components": [{"type": "Probe", "palette": "DataSheets/None"}]})",
         "asset \"DataSheets/None\" is missing"},
        {"missing nested", R"({"children": [{"template": "templates/None"}]})",
         "template \"templates/None\" is missing"},
        {"self nesting", R"({"children": [{"template": "templates/Bad"}]})", "contains itself"},
        {"unknown key", R"({"postion": [1, 2, 3]})", "unknown key \"postion\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearCaptured();
        // The rows share one path, so the cached copy of the previous row's file has to go before
        // the next load.
        Resources::Clear();
        Write("templates/Bad", c.json);
        GameObject* o = Templates::Instantiate("templates/Bad");
        ASSERT_NE(o, nullptr);
        // The fault costs only the part that is wrong: the root is still built and active.
        EXPECT_TRUE(o->activeInHierarchy());
        // Exactly one error: a second message that merely follows from the first would fail the
        // row too.
        ASSERT_EQ(Log::ErrorCount(), 1);
        const std::string& line = Log::Captured().back().text;
        // The file named is the one containing the bad content, also when what is missing is
        // another asset or template.
        EXPECT_NE(line.find(Dir("templates/Bad.json")), std::string::npos) << line;
        EXPECT_NE(line.find(c.logged), std::string::npos) << line;
        GameObject::DestroyImmediate(o);
    }
}

TEST_F(TemplatesTest, MissingOrMalformedTemplateGivesNull) {
    EXPECT_EQ(Templates::Instantiate("templates/Absent"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Template \"templates/Absent\" not found"));
    // The text breaks off after a colon, so it cannot be parsed at all, unlike the well-formed but
    // wrong content above, which still gives a tree.
    Write("templates/Torn", R"({"name": )");
    EXPECT_EQ(Templates::Instantiate("templates/Torn"), nullptr);
    // Neither failure may leave a partly built object in the world.
    EXPECT_EQ(World::ObjectCount(), 0u);
}

TEST_F(TemplatesTest, SceneFilesBuildRootsThatReferenceEachOther) {
    Write("templates/Page",
          R"({"name": "Page", "components": [{"type": "Probe", "label": "page", "target": "/"}]})");
    // Observer comes first but refers to a page under the root after it, so wiring has to wait
    // until all the roots are built. In a scene, a path from "/" starts with the name of a root
    // object, here Canvas.
    Write("scenes/Game", R"({
      "name": "Game",
      "children": [
        {"name": "Observer", "components": [{"type": "Probe", "label": "observer", "peer": "/Canvas/Page"}]},
        {"name": "Canvas", "children": [{"template": "templates/Page"}]}]})");
    // Registers the scene file under index 1; the objects checked below come from loading that
    // index.
    SceneManager::RegisterBuildScene(1, "Game", Templates::LoadScene("scenes/Game"));
    Scene* scene = SceneManager::LoadScene(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    // The scene's own name makes no object: the two entries in "children" become the roots, in the
    // order of the file.
    ASSERT_EQ(roots.size(), 2u);
    Probe* observer = roots[0]->GetComponent<Probe>();
    Probe* page = ProbeOn(roots[1], "Page");
    EXPECT_EQ(observer->peer, page);
    // The page was nested in the scene, yet its "/" is still itself, not Canvas.
    EXPECT_EQ(page->target, &page->GetGameObject());
    // The first entry already shows the page's label, so the fields of the later root were filled
    // before any Awake ran.
    EXPECT_EQ(g_log, (std::vector<std::string>{"observer.Awake peer=page", "observer.OnEnable", "page.Awake",
                                               "page.OnEnable"}));
}

TEST_F(TemplatesTest, DerivedTypesInheritTheirBaseFields) {
    // "label" and "speed" are declared in Probe and are known here through Inherit; "extra" is the
    // type's own.
    Write("templates/Special",
          R"({"components": [{"type": "SpecialProbe", "label": "s", "speed": 3, "extra": 4}]})");
    GameObject* o = Templates::Instantiate("templates/Special");
    auto* s = o->GetComponent<SpecialProbe>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
    EXPECT_FLOAT_EQ(s->speed, 3.0f);
    EXPECT_EQ(s->extra, 4);
    // The registry works both ways, from type to name and from name to a new component, and an
    // unregistered name gives null.
    EXPECT_EQ(ComponentRegistry::NameOf(typeid(SpecialProbe)), "SpecialProbe");
    EXPECT_NE(ComponentRegistry::Create("SpecialProbe"), nullptr);
    EXPECT_EQ(ComponentRegistry::Create("Unknown"), nullptr);
}
