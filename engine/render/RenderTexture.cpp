#include "engine/render/RenderTexture.h"

#include "engine/core/Reset.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {
// Keeps a typo in scene data from asking for a texture the GPU cannot hold.
constexpr int MAX_SIZE = 4096;

std::unordered_map<std::string, std::shared_ptr<RenderTexture>>& Named() {
    static std::unordered_map<std::string, std::shared_ptr<RenderTexture>> named;
    return named;
}

const ResetHook RESET{[] { Named().clear(); }};
} // namespace

RenderTexture::RenderTexture(int width, int height) : Texture(1, 1) {
    _width = std::clamp(width, 1, MAX_SIZE);
    _height = std::clamp(height, 1, MAX_SIZE);
    _pixels.clear();
}

std::shared_ptr<RenderTexture> RenderTexture::Get(const std::string& name, int width, int height) {
    auto& slot = Named()[name];
    if (!slot)
        slot = std::make_shared<RenderTexture>(width, height);
    return slot;
}

} // namespace engine
