/*
 * Checks how a Material stores named properties, derives its shaded colours from them and is read
 * from JSON, and how renderers share or copy it. Properties can be reached by name or by the id
 * that PropertyToID gives for the name. The last test covers the hex colour parser by itself.
 */
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {
class MaterialTest : public testing_support::EngineTest {};
} // namespace

TEST_F(MaterialTest, NamedColoursAndIdsReadBackWhatWasSet) {
    Material m;
    EXPECT_EQ(m.color(), Color(1)) << "a new material is white";
    EXPECT_EQ(m.GetColor("_ToonColor"), Color(0)) << "an unset colour reads transparent black";
    const int id = Material::PropertyToID("_ToonColor");
    EXPECT_EQ(Material::PropertyToID("_ToonColor"), id);
    EXPECT_NE(Material::PropertyToID("_Intensity"), id);
    // Written through the id and read back through the name, so both must lead to the same
    // property.
    m.SetColor(id, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(m.GetColor("_ToonColor"), Color(0.1f, 0.2f, 0.3f, 1));
    m.SetFloat("_Glow", 2.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 2.5f);
    EXPECT_TRUE(m.HasProperty("_Glow"));
    EXPECT_FALSE(m.HasProperty("_Nothing"));
}

TEST_F(MaterialTest, IntensityIsEmissionAsAColourOrAsAFactorOfTheBase) {
    Material m;
    m.SetColor(Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(Vec3(m.ShadedEmission()), Vec3(0));
    m.SetFloat("_Intensity", 0.5f);
    // A float scales the base colour: 0.5 * (0.5, 0.25, 1) = (0.25, 0.125, 0.5).
    EXPECT_EQ(Vec3(m.ShadedEmission()), Vec3(0.25f, 0.125f, 0.5f));
    // The same name now holds a colour, which replaces the float's effect and is used as it is,
    // without the base colour.
    m.SetColor("_Intensity", Color(0.1f, 0.1f, 0.1f, 1));
    EXPECT_EQ(Vec3(m.ShadedEmission()), Vec3(0.1f));
    m.SetColor("_ToonColor", Color(0.5f, 1, 0, 1));
    // The shadow is the base times the toon colour, channel by channel: 0.5 * 0.5, 0.25 * 1 and 1
    // * 0.
    EXPECT_EQ(Vec3(m.ShadedShadow()), Vec3(0.25f, 0.25f, 0));
}

TEST_F(MaterialTest, RendererGetsItsOwnCopyOnlyWhenAskedForIt) {
    auto shared = std::make_shared<Material>();
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    shared->SetColor(Color(0, 1, 0, 1));
    EXPECT_EQ(rb->MaterialForSlot(0)->color(), Color(0, 1, 0, 1)) << "the shared material reaches every user";
    // Asking for material() gives this renderer a copy, and from then on its slot resolves to that
    // copy. Code that means to change all users has to go through the shared material instead.
    ra->material()->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(ra->MaterialForSlot(0)->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(shared->color(), Color(0, 1, 0, 1)) << "the own copy leaves the shared one alone";
    EXPECT_EQ(ra->material(), ra->material()) << "the copy is made once";
}

TEST_F(MaterialTest, ReadsDescriptionsAndReportsBadProperties) {
    const auto m = Material::FromJson(nlohmann::json::parse(R"({
        "shader": "unlit", "color": "#FF8000", "_ToonColor": [0.1, 0.2, 0.3], "_Intensity": 0.5,
        "_RimColor": "not a colour", "transparent": true})"),
                                      "materials/Test");
    EXPECT_EQ(m->shader(), ShaderKind::Unlit);
    // The green byte of #FF8000 is hex 80, which is 128 of 255.
    EXPECT_NEAR(m->color().g, 128 / 255.0f, 1e-6f);
    // Three components are enough for a colour; alpha then becomes 1.
    EXPECT_EQ(m->GetColor("_ToonColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_Intensity"), 0.5f);
    EXPECT_TRUE(m->transparent());
    EXPECT_FALSE(m->HasProperty("_RimColor"));
    // Only the unreadable _RimColor is reported. It is left unset, while the properties around it
    // still load.
    EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(MaterialTest, HexColoursParseStrictly) {
    struct Case {
        const char* text;
        bool ok;
        Color colour;
    };
    // Six digits give an opaque colour and eight add alpha, in either letter case. A missing hash,
    // four digits or a non-hex letter is refused.
    const Case cases[] = {
        {"#000000", true, Color(0, 0, 0, 1)},
        {"#FFFFFF80", true, Color(1, 1, 1, 128 / 255.0f)},
        {"#ff0000", true, Color(1, 0, 0, 1)},
        {"FF0000", false, {}},
        {"#FF00", false, {}},
        {"#GG0000", false, {}},
    };
    for (const Case& c : cases) {
        // No hex text can produce -1, so a failed parse that wrote to its output would show.
        Color out(-1);
        EXPECT_EQ(ParseHexColor(c.text, out), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(out, c.colour) << c.text;
        else
            EXPECT_EQ(out, Color(-1)) << c.text << " leaves the colour untouched";
    }
}
