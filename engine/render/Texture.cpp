#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>

namespace engine {

Texture::Texture(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4, 0) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) : Texture(width, height) {
    if (rgba.size() == _pixels.size())
        _pixels = std::move(rgba);
    else
        Log::ErrorF("Texture {}x{}: {} bytes given, {} expected; left transparent", width, height,
                    rgba.size(), _pixels.size());
}

Texture::Texture(int width, int height, TextureFormat format)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _format(format),
      _pixels(static_cast<std::size_t>(_width) * _height * static_cast<std::size_t>(bytesPerPixel()), 0) {}

Texture::Texture(Pending, int width, int height, std::string file)
    : _width(width), _height(height), _pendingFile(std::move(file)) {}

namespace {
// Copies an RGBA surface into bottom-up rows.
std::vector<std::uint8_t> FlippedRows(SDL_Surface* rgba) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[(rgba->h - 1 - y) * row], src + static_cast<std::size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    return pixels;
}

// The image of a file as RGBA, or null with one error naming the file.
SDL_Surface* DecodeRgba(const std::string& filePath) {
    SDL_RWops* file = SDL_RWFromFile(filePath.c_str(), "rb");
    if (!file) {
        Log::ErrorF("Texture {}: cannot open: {}", filePath, SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load_RW(file, 1);
    if (!surface) {
        Log::ErrorF("Texture {}: not a readable image: {}", filePath, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba)
        Log::ErrorF("Texture {}: cannot convert image: {}", filePath, SDL_GetError());
    return rgba;
}

// The size in a PNG file's header (its first chunk, IHDR, holds width and
// height), or false when the file is not a PNG.
bool PngSize(SDL_RWops* file, int& width, int& height) {
    if (!IMG_isPNG(file))
        return false;
    Uint8 header[24];
    if (SDL_RWread(file, header, 1, sizeof header) != sizeof header ||
        std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](int at) {
        return static_cast<Uint32>(header[at]) << 24 | static_cast<Uint32>(header[at + 1]) << 16 |
               static_cast<Uint32>(header[at + 2]) << 8 | header[at + 3];
    };
    constexpr Uint32 MAX_SIDE = 16384;
    const Uint32 w = be32(16);
    const Uint32 h = be32(20);
    if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
} // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) {
        Log::ErrorF("Texture: cannot convert image: {}", SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, FlippedRows(rgba));
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& filePath) {
    SDL_RWops* file = SDL_RWFromFile(filePath.c_str(), "rb");
    if (!file) {
        Log::ErrorF("Texture {}: cannot open: {}", filePath, SDL_GetError());
        return nullptr;
    }
    int width = 0;
    int height = 0;
    const bool png = PngSize(file, width, height);
    SDL_RWclose(file);
    if (png)
        return std::make_shared<Texture>(Pending{}, width, height, filePath);
    SDL_Surface* rgba = DecodeRgba(filePath);
    if (!rgba)
        return nullptr;
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, FlippedRows(rgba));
    SDL_FreeSurface(rgba);
    return texture;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (!_pendingFile.empty())
        Decode();
    return _pixels;
}

void Texture::Decode() const {
    const std::string file = std::exchange(_pendingFile, {});
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
    SDL_Surface* rgba = DecodeRgba(file);
    if (!rgba)
        return;
    if (rgba->w == _width && rgba->h == _height)
        _pixels = FlippedRows(rgba);
    else
        Log::ErrorF("Texture {}: the header says {}x{} but the image is {}x{}; left transparent", file,
                    _width, _height, rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
}

Color Texture::GetPixel(int x, int y) const {
    const std::vector<std::uint8_t>& all = pixels();
    if (x < 0 || y < 0 || x >= _width || y >= _height || all.empty())
        return Color(0);
    const std::size_t at = static_cast<std::size_t>(y) * _width + x;
    if (_format == TextureFormat::Alpha8)
        return Color(0, 0, 0, all[at] / 255.0f);
    const std::uint8_t* p = &all[at * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::pair<int, int> Texture::TakeDirtyRows() const {
    const std::pair<int, int> rows(_dirtyBegin, _dirtyEnd);
    _dirtyBegin = _dirtyEnd = 0;
    return rows;
}

void Texture::SetPixels(int x, int y, int width, int height, const std::uint8_t* source) {
    if (!source || width <= 0 || height <= 0 || pixels().empty())
        return;
    // Each row's part inside the texture, copied at once.
    const auto bytes = static_cast<std::size_t>(bytesPerPixel());
    const int firstCol = std::max(0, -x);
    const int lastCol = std::min(width, _width - x);
    if (firstCol >= lastCol)
        return;
    const int begin = std::clamp(y, 0, _height);
    const int end = std::clamp(y + height, 0, _height);
    if (_dirtyBegin == _dirtyEnd) {
        _dirtyBegin = begin;
        _dirtyEnd = end;
    } else {
        _dirtyBegin = std::min(_dirtyBegin, begin);
        _dirtyEnd = std::max(_dirtyEnd, end);
    }
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= _height)
            continue;
        std::memcpy(
            &_pixels[(static_cast<std::size_t>(ty) * _width + static_cast<std::size_t>(x + firstCol)) *
                     bytes],
            source + (static_cast<std::size_t>(row) * width + static_cast<std::size_t>(firstCol)) * bytes,
            static_cast<std::size_t>(lastCol - firstCol) * bytes);
    }
    ++_version;
}

} // namespace engine
