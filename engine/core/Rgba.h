#pragma once

#include <cstddef>

namespace engine {

// Byte arithmetic of pictures held as rows of pixels (RGBA ones four bytes each).
// Picture sizes and coordinates are ints (as SDL and GL give them); these take
// only ones the caller knows to be non-negative (sizes of made pictures,
// coordinates checked to lie inside one), and do the sums in std::size_t so
// that large pictures do not overflow an int.

// The pixels of a WIDTH x HEIGHT picture.
constexpr std::size_t PixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Pixel (X, Y)'s place in rows of WIDTH pixels (its byte in a picture of one byte a pixel).
constexpr std::size_t PixelIndex(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// The bytes of a WIDTH x HEIGHT RGBA picture.
constexpr std::size_t RgbaBytes(int width, int height) {
    return PixelCount(width, height) * 4;
}

// Where pixel (X, Y) starts in rows of WIDTH RGBA pixels.
constexpr std::size_t RgbaOffset(int x, int y, int width) {
    return PixelIndex(x, y, width) * 4;
}

} // namespace engine
