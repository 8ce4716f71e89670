#pragma once

#include "engine/core/CreationOrder.h"
#include "engine/core/Math.h"
#include "engine/render/GpuHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace engine {

// How a texture keeps its pixels.
enum class TextureFormat : std::uint8_t {
    Rgba8,  // four bytes a pixel, red first
    Alpha8, // one byte a pixel: coverage alone (text), sampled as black with that alpha
};

// An RGBA (or one-channel) image the renderer samples: pixels kept on the CPU (so that the
// null backend and tests can read them) and uploaded by the GL backend on
// first use and again after every change. Rows run bottom-up, as GL reads them.
// A PNG file is decoded when its pixels are first needed (drawn, read or
// written), not when it is loaded: its size comes from the file's header, and
// a picture nobody shows (a closed page's, every picture of a run that draws
// nothing) costs neither the decode nor the memory.
class Texture {
public:
    // A transparent texture of the given size.
    Texture(int width, int height);
    // Takes rows of RGBA bytes, bottom row first; a wrong size gives a transparent texture.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    // A transparent texture of the given size and format.
    Texture(int width, int height, TextureFormat format);
    virtual ~Texture() = default;

    // Loads a PNG (or any format SDL_image reads) through SDL's file streams.
    // A missing or unreadable file is logged and gives null. A PNG is only
    // opened and its header read here; one whose pixels then cannot be
    // decoded is logged, by name, when they are first needed and stays transparent.
    static std::shared_ptr<Texture> LoadFile(const std::string& filePath);
    // The widest and tallest picture a file may hold (the game's largest is
    // 900 pixels): a header that asks for more is refused by name before any
    // pixel is decoded, since 60000 x 60000 would take 14 GB.
    static constexpr int MAX_SIDE = 4096;
    // Copies an SDL surface (any pixel format), flipping it to bottom-up rows.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    // Bytes a pixel takes in pixels() and SetPixels: 4, or 1 for Alpha8.
    int bytesPerPixel() const { return _format == TextureFormat::Alpha8 ? 1 : 4; }
    const std::vector<std::uint8_t>& pixels() const;
    // Colour of pixel (x, y), y from the bottom; outside the image gives
    // transparent black. An Alpha8 pixel reads as black with its alpha, as GL samples it.
    Color GetPixel(int x, int y) const;
    // Writes a block of pixels in the texture's format (rows bottom-up) at
    // (x, y); clipped to the texture.
    void SetPixels(int x, int y, int width, int height, const std::uint8_t* pixels);
    // Increases with every change of the pixels.
    std::uint64_t version() const { return _version; }
    // Rows changed since the last call ([begin, end), empty when none), so
    // the backend re-uploads only those of a large, growing texture.
    std::pair<int, int> TakeDirtyRows() const;

    // Bilinear filtering (true) or nearest pixel.
    bool smooth = true;
    // A texture the GPU draws into; its pixels live on the GPU only.
    virtual bool isRenderTarget() const { return false; }

    const GpuHandle& gpu() const { return _gpu; }
    // The order this texture was made in: a sort key that does not follow the heap.
    std::uint64_t creationOrder() const { return _made.value(); }

protected:
    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::Rgba8;
    // Filled when the texture is made, or from _pendingFile on first use.
    mutable std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
    mutable int _dirtyBegin = 0;
    mutable int _dirtyEnd = 0;
    GpuHandle _gpu;

private:
    struct Pending {};

public:
    // A PNG of the given size whose pixels are decoded from the file on first
    // use (made by LoadFile only: the tag is private).
    Texture(Pending, int width, int height, std::string file);

private:
    // Decodes the pending file, if any, into _pixels.
    void Decode() const;

    mutable std::string _pendingFile;
    CreationOrder _made;
};

} // namespace engine
