#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A test that draws real frames on the offscreen driver: the renderer starts
// at a small portrait size without multisampling, so pixel checks are exact.
class RenderTest : public EngineTest {
protected:
    static constexpr int WIDTH = 90;
    static constexpr int HEIGHT = 160;

    void SetUp() override;

    // A camera at `position` looking along +z, tagged "MainCamera".
    static engine::Camera* MakeCamera(const engine::Vec3& position = {0, 0, -5},
                                      const engine::Color& background = {0, 0, 0, 1});
    // A unit cube at `position` with a flat (unlit) material of `colour`.
    static engine::GameObject* MakeCube(const engine::Vec3& position, const engine::Color& colour,
                                        const std::string& shape = "box");
    static std::shared_ptr<engine::Material> Flat(const engine::Color& colour);

    // Draws one frame and keeps it for the pixel reads below.
    void Draw();
    engine::Color Pixel(int x, int y) const;
    // Pixels of the last frame whose colour is within `tolerance` of `colour`
    // (per channel), and their bounding box (minX, minY, maxX, maxY).
    int CountNear(const engine::Color& colour, float tolerance = 0.1f, engine::Vec4* box = nullptr) const;

    std::vector<std::uint8_t> _frame;
    int _width = 0;
    int _height = 0;
};

// True when every channel of `a` is within `tolerance` of `b`.
bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.1f);

} // namespace testing_support
