/*
 * Checks that render components built from JSON templates end up with the values, meshes and
 * materials the JSON names. The fixture registers the component types, points Resources at a
 * temporary folder and writes one mesh and one material there. Each test then adds its own
 * template to that folder, instantiates it and inspects the resulting objects. Assets are named by
 * their path under the folder without the extension. The cases cover sharing between instances,
 * field reading on several component types, and references to assets that do not exist.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {
class RenderComponentsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Templates name components by type string, so registration has to come before the first
        // Instantiate.
        RegisterRenderComponents();
        Resources::SetRoot(_dir.String());
        // The two parts use material slots 0 and 1, which is why the sharing test expects two
        // submeshes and lists two materials.
        Write("meshes/Can", R"({"parts": [{"shape": "cylinder", "material": 0},
                                          {"shape": "cylinder", "radius": 0.4, "height": 0.1,
                                           "position": [0, 0.55, 0], "material": 1}]})");
        Write("materials/Red", R"({"color": "#FF0000", "_ToonColor": "#802040"})");
    }
    // Adds the extension, so callers pass the same name that templates and Instantiate use.
    void Write(const std::string& path, const std::string& json) { _dir.Write(path + ".json", json); }
    testing_support::TempFolder _dir;
};
} // namespace

TEST_F(RenderComponentsTest, TemplatesShareMeshesAndMaterialAssets) {
    // The materials list mixes an asset path with an inline object; the two forms follow different
    // sharing rules, compared at the end of the test.
    Write("templates/Can", R"({"name": "Can", "components": [
        {"type": "MeshFilter", "mesh": "meshes/Can"},
        {"type": "MeshRenderer", "materials": ["materials/Red", {"color": [0.9, 0.9, 0.9]}], "layer": 3}]})");
    GameObject* a = Templates::Instantiate("templates/Can");
    GameObject* b = Templates::Instantiate("templates/Can");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Instantiate can return an object and still have logged errors, as the Broken template below
    // shows, so the null checks alone are not enough.
    EXPECT_EQ(Log::ErrorCount(), 0);
    const Mesh* mesh = a->GetComponent<MeshRenderer>()->DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh, b->GetComponent<MeshRenderer>()->DrawnMesh()) << "one mesh for every instance";
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    EXPECT_EQ(ra->layer, 3);
    EXPECT_EQ(ra->sharedMaterials()[0], rb->sharedMaterials()[0]) << "a material asset is one shared object";
    // #802040 is 128, 32, 64 in decimal. The hex string has no alpha, and the material reads it as
    // fully opaque.
    EXPECT_EQ(ra->sharedMaterials()[0]->GetColor("_ToonColor"), Color(128, 32, 64, 255) / 255.0f);
    EXPECT_NE(ra->sharedMaterials()[1], rb->sharedMaterials()[1])
        << "inline materials belong to their renderer";
}

TEST_F(RenderComponentsTest, EveryRenderComponentReadsItsFields) {
    // The rig sits on Camera, a sibling of Target, so its paths go up one level first.
    Write("templates/Scene", R"({"name": "Root", "children": [
        {"name": "Target", "position": [4, 0, 0]},
        {"name": "Camera", "components": [
            {"type": "Camera", "fieldOfView": 40, "clearFlags": "Depth", "fogColor": "#FFFFFF", "fogEnd": 50,
             "targetTexture": "Preview", "targetTextureSize": [256, 128]},
            {"type": "CameraRig", "follow": "../Target", "lookAt": "../Target", "followOffset": [0, 1, -3],
             "positionDamping": 0}]},
        {"name": "Puddle", "components": [
            {"type": "SkinnedMeshRenderer", "mesh": "meshes/Can", "materials": ["materials/Red"], "squash": 0.3,
             "squashAxis": [0, 0, 1]}]},
        {"name": "Lamp", "components": [
            {"type": "SpriteRenderer", "sprite": "shape:circle", "color": "#00FF00", "flipX": true,
             "sortingOrder": 2}]}]})");
    GameObject* root = Templates::Instantiate("templates/Scene");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
    auto* camera = root->transform().Find("Camera")->GetGameObject().GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
    ASSERT_NE(camera->targetTexture(), nullptr);
    EXPECT_EQ(camera->targetTexture()->width(), 256);
    auto* rig = camera->GetComponent<CameraRig>();
    // Compares addresses: the path must resolve to the Target of this very instance.
    EXPECT_EQ(rig->follow(), &root->transform().Find("Target")->GetGameObject());
    // With positionDamping 0 the rig reaches its goal in one frame: Target (4, 0, 0) plus offset
    // (0, 1, -3) gives (4, 1, -3).
    StepFrames(1);
    EXPECT_NEAR(glm::distance(camera->GetTransform().position(), Vec3(4, 1, -3)), 0, 1e-4f);
    auto* skinned = root->transform().Find("Puddle")->GetGameObject().GetComponent<SkinnedMeshRenderer>();
    EXPECT_FLOAT_EQ(skinned->squash(), 0.3f);
    EXPECT_EQ(skinned->squashAxis, Vec3(0, 0, 1));
    ASSERT_NE(skinned->sharedMesh(), nullptr);
    auto* sprite = root->transform().Find("Lamp")->GetGameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite->sprite(), nullptr);
    EXPECT_EQ(sprite->sprite()->texture()->width(), 128);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_EQ(sprite->sortingOrder, 2);
}

TEST_F(RenderComponentsTest, MissingAssetsAreReportedAndDrawNothing) {
    Write("templates/Broken", R"({"name": "Broken", "components": [
        {"type": "MeshFilter", "mesh": "meshes/Nope"},
        {"type": "MeshRenderer", "materials": ["materials/Nope"]}]})");
    GameObject* o = Templates::Instantiate("templates/Broken");
    ASSERT_NE(o, nullptr);
    // One error for each of the two missing assets is the least expected; more messages are
    // allowed.
    EXPECT_GE(Log::ErrorCount(), 2);
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->DrawnMesh(), nullptr);
    // A material that failed to load leaves its slot null, with no substitute put in its place.
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->MaterialForSlot(0), nullptr);
}
