#include "engine/render/RenderSettings.h"

#include "engine/core/Reset.h"

namespace engine {
namespace {
// Light from above, behind the viewer's right shoulder: the lit faces are the
// ones the game's camera sees.
const Vec3 DEFAULT_SUN = glm::normalize(Vec3(-0.35f, -0.8f, 0.45f));

struct Settings {
    Vec3 sun = DEFAULT_SUN;
    Color sunColor{1, 1, 1, 1};
};

Settings& S() {
    static Settings settings;
    return settings;
}

const ResetHook RESET{[] { S() = Settings{}; }};
} // namespace

Vec3 RenderSettings::sunDirection() {
    return S().sun;
}

void RenderSettings::SetSunDirection(const Vec3& direction) {
    if (glm::length(direction) > 1e-6f)
        S().sun = glm::normalize(direction);
}

Color RenderSettings::sunColor() {
    return S().sunColor;
}
void RenderSettings::SetSunColor(const Color& color) {
    S().sunColor = color;
}

} // namespace engine
