/*
 * Starts the renderer offscreen before a test, builds small scenes for it and reads the drawn
 * pixels back. Draw steps the world once by a sixtieth of a second and then fills _frame, _width
 * and _height, the state that Pixel and CountNear read. Scene changes therefore show in pixel
 * checks after the next Draw, not before.
 */
#include "tests/render/RenderFixture.h"

#include "engine/core/Rgba.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <cmath>
#include <nlohmann/json.hpp>

using namespace engine;

namespace testing_support {

void RenderTest::SetUp() {
    EngineTest::SetUp();
    RendererOptions options;
    options.headless = true;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.samples = 1;
    ASSERT_TRUE(Renderer::Init(options)) << "the offscreen driver should give a GLES 3 context";
}

Camera* RenderTest::MakeCamera(const Vec3& position, const Color& background) {
    GameObject* o = GameObject::Create("Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(position);
    Camera* camera = o->AddComponent<Camera>();
    camera->backgroundColor = background;
    return camera;
}

std::shared_ptr<Material> RenderTest::Flat(const Color& colour) {
    auto m = std::make_shared<Material>(ShaderKind::Unlit);
    m->SetColor(colour);
    return m;
}

GameObject* RenderTest::MakeCube(const Vec3& position, const Color& colour, const std::string& shape) {
    GameObject* o = GameObject::Create("Cube");
    o->transform().SetPosition(position);
    auto mesh = std::make_shared<Mesh>(Mesh::FromJson(nlohmann::json{{"shape", shape}}, "test " + shape));
    o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(Flat(colour));
    return o;
}

void RenderTest::Draw() {
    World::Step(1.0 / 60.0);
    // A failed ASSERT leaves Draw alone; the calling test runs on with whatever the members hold.
    ASSERT_TRUE(Renderer::ReadFrame(_frame, _width, _height));
}

Color RenderTest::Pixel(int x, int y) const {
    // Before the first Draw both sizes are 0, so this also catches reads of the empty buffer. No
    // drawn colour comes near -1, so a Near check on it fails.
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return Color(-1);
    const std::uint8_t* p = &_frame[engine::RgbaOffset(x, y, _width)];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

int RenderTest::CountNear(const Color& colour, float tolerance, Vec4* box) const {
    int count = 0;
    // The box starts inside out so that the first match sets all four edges; with no match it
    // stays that way, minimum above maximum.
    Vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (Near(Pixel(x, y), colour, tolerance)) {
                ++count;
                b = Vec4(std::min(b.x, float(x)), std::min(b.y, float(y)), std::max(b.z, float(x)),
                         std::max(b.w, float(y)));
            }
    if (box)
        *box = b;
    return count;
}

bool Near(const Color& a, const Color& b, float tolerance) {
    // Three channels are compared, red, green and blue; alpha takes no part.
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

} // namespace testing_support
