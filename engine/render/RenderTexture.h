#pragma once

#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// A texture that a camera draws into (its `targetTexture`) and that the
// interface shows in an image: the 3D previews of the menus. Render textures
// are shared by name, so that scene data can point a camera and an image at
// the same one without holding references to each other.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);

    // The render texture of this name, created with the given size on first
    // use (later calls keep the size it was created with). Cleared by a reset.
    static std::shared_ptr<RenderTexture> Get(const std::string& name, int width = 512, int height = 512);

    bool isRenderTarget() const override { return true; }
    // Set by the GL backend after it drew into the texture; null backends never do.
    bool hasContent() const { return _hasContent; }
    void MarkDrawn() { _hasContent = true; }

private:
    bool _hasContent = false;
};

} // namespace engine
