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

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) {
        Log::ErrorF("Texture: cannot convert image: {}", SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[(rgba->h - 1 - y) * row], src + static_cast<std::size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& filePath) {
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
    auto texture = FromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height || _pixels.empty())
        return Color(0);
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::pair<int, int> Texture::TakeDirtyRows() const {
    const std::pair<int, int> rows(_dirtyBegin, _dirtyEnd);
    _dirtyBegin = _dirtyEnd = 0;
    return rows;
}

void Texture::SetPixels(int x, int y, int width, int height, const std::uint8_t* rgba) {
    if (!rgba || width <= 0 || height <= 0 || _pixels.empty())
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
        for (int col = 0; col < width; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= _width)
                continue;
            std::memcpy(&_pixels[(static_cast<std::size_t>(ty) * _width + tx) * 4],
                        rgba + (static_cast<std::size_t>(row) * width + col) * 4, 4);
        }
    }
    ++_version;
}

} // namespace engine
