/*
 * Holds images in CPU memory as bottom-up rows and fills them from files, SDL surfaces or direct
 * writes. LoadFile reads a PNG's header and returns a texture that remembers the file name; the
 * first call of pixels() runs Decode, which clears that name and fills the array. Other formats go
 * through DecodeRgba and FlippedRows at once. SetPixels changes a block, widens the pending range
 * of dirty rows and raises the version, and TakeDirtyRows hands that range over and resets it.
 */
#include "engine/render/Texture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Rgba.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>

namespace engine {

// Sizes below 1 become 1, and the array is sized from the corrected members. This relies on _width
// and _height being declared before _pixels.
Texture::Texture(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _pixels(RgbaBytes(_width, _height), 0) {}

// Delegates first, so the expected byte count follows the corrected size and a rejected array
// leaves the zeroed pixels in place.
Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) : Texture(width, height) {
    if (rgba.size() == _pixels.size())
        _pixels = std::move(rgba);
    else
        Log::ErrorF("Texture {}x{}: {} bytes given, {} expected; left transparent", width, height,
                    rgba.size(), _pixels.size());
}

// bytesPerPixel() reads _format, so _format has to stay declared before _pixels in the class.
Texture::Texture(int width, int height, TextureFormat format)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _format(format),
      _pixels(PixelCount(_width, _height) * static_cast<std::size_t>(bytesPerPixel()), 0) {}

// Leaves _pixels empty; the non-empty file name is what marks the texture as undecoded. The size
// is taken as given, since PngSize reports Readable only for sides from 1 to MAX_SIDE.
Texture::Texture(Pending, int width, int height, std::string file)
    : _width(width), _height(height), _pendingFile(std::move(file)) {}

namespace {
// Copies an RGBA surface into bottom-up rows.
std::vector<std::uint8_t> FlippedRows(SDL_Surface* rgba) {
    std::vector<std::uint8_t> pixels(RgbaBytes(rgba->w, rgba->h));
    // SDL requires the lock before pixel access on some surfaces, such as run-length encoded ones.
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    // The source steps by pitch, which may include padding, while the copy takes just width times
    // 4 bytes. In an image 3 rows high, source row 0 lands in row 2.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[RgbaOffset(0, rgba->h - 1 - y, rgba->w)],
                    src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
    SDL_UnlockSurface(rgba);
    return pixels;
}

// False, with one error naming the file, when a side is past the limit.
bool WithinSideLimit(const std::string& filePath, Sint64 width, Sint64 height) {
    if (width <= Texture::MAX_SIDE && height <= Texture::MAX_SIDE)
        return true;
    Log::ErrorF("Texture {}: {}x{} pixels is larger than the {}-pixel side a picture may have; not loaded",
                filePath, width, height, Texture::MAX_SIDE);
    return false;
}

// What a PNG file's header (its first chunk, IHDR, holds width and height) says.
enum class PngHeader { NotPng, Readable, TooLarge };

// The size in a PNG file's header; NotPng for another format or a header
// that cannot be read (the decoder then names the fault), TooLarge with one
// error naming the file when it is past the side limit.
PngHeader PngSize(const std::string& filePath, SDL_RWops* file, int& width, int& height) {
    // IMG_isPNG puts the stream back where it was, so the header read below starts at the
    // signature.
    if (!IMG_isPNG(file))
        return PngHeader::NotPng;
    // Eight signature bytes, four of chunk length, four of chunk type, then width at 16 and height
    // at 20.
    Uint8 header[24];
    const Sint64 start = SDL_RWtell(file);
    const bool read = SDL_RWread(file, header, 1, sizeof header) == sizeof header;
    SDL_RWseek(file, start, RW_SEEK_SET);
    if (!read || std::memcmp(header + 12, "IHDR", 4) != 0)
        return PngHeader::NotPng;
    // PNG stores numbers with the high byte first: 00 00 01 2C gives 300.
    auto be32 = [&](int at) {
        return static_cast<Uint32>(header[at]) << 24 | static_cast<Uint32>(header[at + 1]) << 16 |
               static_cast<Uint32>(header[at + 2]) << 8 | header[at + 3];
    };
    const Uint32 w = be32(16);
    const Uint32 h = be32(20);
    // Checked while still unsigned and widened to 64 bits, so a huge value cannot turn negative in
    // the cast to int below.
    if (!WithinSideLimit(filePath, w, h))
        return PngHeader::TooLarge;
    if (w == 0 || h == 0)
        return PngHeader::NotPng;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return PngHeader::Readable;
}

// The image of a file as RGBA, or null with one error naming the file. A
// file larger than a game file may be, or a PNG whose header asks for more
// than the side limit, is refused before it is decoded; any other format is
// checked once decoded.
SDL_Surface* DecodeRgba(const std::string& filePath) {
    SDL_RWops* file = SDL_RWFromFile(filePath.c_str(), "rb");
    if (!file) {
        Log::ErrorF("Texture {}: cannot open: {}", filePath, SDL_GetError());
        return nullptr;
    }
    int width = 0;
    int height = 0;
    // The size test comes first and short-circuits, so a file over the limit has no header read
    // from it.
    if (!Resources::WithinSizeLimit(filePath, SDL_RWsize(file)) ||
        PngSize(filePath, file, width, height) == PngHeader::TooLarge) {
        SDL_RWclose(file);
        return nullptr;
    }
    SDL_RWseek(file, 0, RW_SEEK_SET);
    // The 1 hands the stream over: SDL_image closes it on success and on failure, so no path below
    // closes it.
    SDL_Surface* surface = IMG_Load_RW(file, 1);
    if (!surface) {
        Log::ErrorF("Texture {}: not a readable image: {}", filePath, IMG_GetError());
        return nullptr;
    }
    if (!WithinSideLimit(filePath, surface->w, surface->h)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // On a little-endian machine ABGR8888 lays the bytes out as red, green, blue, alpha. The
    // conversion makes a new surface, which the caller must free.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba)
        Log::ErrorF("Texture {}: cannot convert image: {}", filePath, SDL_GetError());
    return rgba;
}
} // namespace

// The caller keeps ownership of the surface passed in; the converted copy alone is freed here.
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
    const bool withinSize = Resources::WithinSizeLimit(filePath, SDL_RWsize(file));
    // A file over the size limit is given the TooLarge result, so both refusals leave by the same
    // exit after the stream is closed.
    const PngHeader png = withinSize ? PngSize(filePath, file, width, height) : PngHeader::TooLarge;
    SDL_RWclose(file);
    if (png == PngHeader::TooLarge)
        return nullptr;
    if (png == PngHeader::Readable)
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
    // The name is cleared before decoding, so a failed decode is neither retried nor logged again
    // on the next read.
    const std::string file = std::exchange(_pendingFile, {});
    // Zeroed to the promised size first, so the failure paths below leave a transparent image that
    // matches width() and height().
    _pixels.assign(RgbaBytes(_width, _height), 0);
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
    const std::size_t at = PixelIndex(x, y, _width);
    if (_format == TextureFormat::Alpha8)
        return Color(0, 0, 0, all[at] / 255.0f);
    const std::uint8_t* p = &all[at * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::pair<int, int> Texture::TakeDirtyRows() const {
    const std::pair<int, int> rows(_dirtyBegin, _dirtyEnd);
    // Taking the range consumes it: a second call with no write in between returns (0, 0). The
    // fields are mutable so this works through a const texture.
    _dirtyBegin = _dirtyEnd = 0;
    return rows;
}

void Texture::SetPixels(int x, int y, int width, int height, const std::uint8_t* source) {
    // Calling pixels() also forces a pending decode. Without it, a later first read would decode
    // the file over the block written here.
    if (!source || width <= 0 || height <= 0 || pixels().empty())
        return;
    // Each row's part inside the texture, copied at once.
    const auto bytes = static_cast<std::size_t>(bytesPerPixel());
    // Columns are counted within the source block. With x = -2, width 5 and a texture 10 wide,
    // columns 2 to 4 are copied to texture columns 0 to 2.
    const int firstCol = std::max(0, -x);
    const int lastCol = std::min(width, _width - x);
    if (firstCol >= lastCol)
        return;
    const int begin = std::clamp(y, 0, _height);
    const int end = std::clamp(y + height, 0, _height);
    // Equal ends mean nothing is pending, so the range is replaced; merging with (0, 0) would drag
    // in the rows from 0 up. Otherwise one range spans both: 0 to 4 and 10 to 12 become 0 to 12.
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
        // The source offset steps by the block's full width even when the row is clipped.
        std::memcpy(&_pixels[PixelIndex(x + firstCol, ty, _width) * bytes],
                    source + PixelIndex(firstCol, row, width) * bytes,
                    static_cast<std::size_t>(lastCol - firstCol) * bytes);
    }
    ++_version;
}

} // namespace engine
