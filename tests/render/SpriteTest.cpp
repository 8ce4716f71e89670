#include "engine/render/Sprite.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {
class SpriteTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests write into this folder directly, and neither IMG_SavePNG nor fopen creates
        // missing folders.
        std::filesystem::create_directories(_dir / "sprites");
        Resources::SetRoot(_dir.String());
    }
    testing_support::TempFolder _dir;
};
} // namespace

TEST_F(SpriteTest, PngFromTheAssetFolderKeepsItsPixelsTheRightWayUp) {
    // 4 × 2 pixels: the top row red, the bottom row half-transparent blue.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* px = static_cast<std::uint8_t*>(png->pixels);
    for (int x = 0; x < 4; ++x) {
        std::uint8_t* top = px + x * 4;
        // The second row starts pitch bytes after the first, whatever padding SDL adds.
        std::uint8_t* bottom = px + png->pitch + x * 4;
        // On a little-endian machine ABGR8888 stores its bytes in the order R, G, B, A.
        top[0] = 255, top[1] = 0, top[2] = 0, top[3] = 255;
        bottom[0] = 0, bottom[1] = 0, bottom[2] = 255, bottom[3] = 128;
    }
    ASSERT_EQ(IMG_SavePNG(png, (_dir / "sprites" / "Gem.png").string().c_str()), 0);
    SDL_FreeSurface(png);

    auto sprite = Sprite::Load("sprites/Gem");
    ASSERT_NE(sprite, nullptr);
    // Compares pointers: the second load must return the same object, not an equal one.
    EXPECT_EQ(sprite, Sprite::Load("sprites/Gem")) << "loaded once and shared";
    EXPECT_EQ(sprite->texture()->width(), 4);
    EXPECT_EQ(sprite->texture()->height(), 2);
    EXPECT_EQ(sprite->texture()->GetPixel(0, 1), Color(1, 0, 0, 1)) << "rows run bottom-up: y 1 is the top";
    EXPECT_NEAR(sprite->texture()->GetPixel(3, 0).a, 128 / 255.0f, 1e-6f);
    // 4 pixels become 0.04 units and 2 become 0.02, which is 100 pixels to a unit.
    EXPECT_EQ(sprite->worldSize(), Vec2(0.04f, 0.02f));
}

TEST_F(SpriteTest, MissingPicturesAndUnknownShapesAreReportedOnce) {
    EXPECT_EQ(Sprite::Load("sprites/Nope"), nullptr);
    EXPECT_EQ(Sprite::Load("sprites/Nope"), nullptr);
    EXPECT_EQ(Sprite::Load("shape:hexagon"), nullptr);
    // Three loads but two errors: the repeated request for the same missing picture stays silent.
    EXPECT_EQ(Log::ErrorCount(), 2);
    std::filesystem::create_directories(_dir / "sprites");
    FILE* junk = std::fopen((_dir / "sprites" / "Junk.png").string().c_str(), "wb");
    // This file exists but has no readable header, so unlike the cut picture below it already
    // fails in Load.
    std::fputs("not a picture", junk);
    std::fclose(junk);
    EXPECT_EQ(Sprite::Load("sprites/Junk"), nullptr);
    EXPECT_EQ(Log::ErrorCount(), 3);
}

// A picture is decoded when its pixels are first needed: a file whose header
// is whole but whose image data is cut loads at its size, and the first use
// names the file once and leaves the picture transparent.
TEST_F(SpriteTest, APictureCutAfterItsHeaderIsNamedWhenFirstUsedAndStaysTransparent) {
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* px = static_cast<std::uint8_t*>(png->pixels);
    // A varied pattern compresses poorly, which keeps the saved file well above the 60 bytes it is
    // cut to.
    for (int i = 0; i < png->pitch * png->h; ++i)
        px[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    const std::filesystem::path file = _dir / "sprites" / "Cut.png";
    ASSERT_EQ(IMG_SavePNG(png, file.string().c_str()), 0);
    SDL_FreeSurface(png);
    // The PNG signature and the header chunk take 33 bytes, so 60 bytes keep the picture's size
    // but not its complete image data.
    std::filesystem::resize_file(file, 60);

    auto sprite = Sprite::Load("sprites/Cut");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture()->width(), 32);
    EXPECT_EQ(sprite->texture()->height(), 16);
    EXPECT_EQ(Log::ErrorCount(), 0) << "nothing decoded yet";
    EXPECT_EQ(sprite->texture()->GetPixel(5, 5), Color(0));
    ASSERT_EQ(Log::ErrorCount(), 1);
    EXPECT_NE(Log::Captured().back().text.find(file.string()), std::string::npos)
        << Log::Captured().back().text;
    // The failed picture still has a full buffer of 32 · 16 · 4 = 2048 bytes, so code that indexes
    // by width and height stays within bounds.
    EXPECT_EQ(sprite->texture()->pixels().size(), 32u * 16 * 4);
    EXPECT_EQ(Log::ErrorCount(), 1) << "reported once";
}

TEST_F(SpriteTest, GeneratedShapesAreWhiteWithSoftEdges) {
    auto circle = Sprite::Load("shape:circle");
    ASSERT_NE(circle, nullptr);
    const Texture& t = *circle->texture();
    // The generated picture is 128 pixels wide, so (64, 64) is its middle.
    EXPECT_EQ(t.GetPixel(64, 64), Color(1, 1, 1, 1)) << "opaque white in the middle";
    EXPECT_EQ(t.GetPixel(1, 1).a, 0) << "transparent in the corners";
    // Counts pixels whose alpha lies strictly between 0 and 1; a hard-edged circle would give 0.
    int partial = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            partial += t.GetPixel(x, y).a > 0 && t.GetPixel(x, y).a < 1 ? 1 : 0;
    // About one pixel of every step along the rim is partly covered.
    EXPECT_GT(partial, 2 * 63 * 2);
    auto star = Sprite::Load("shape:star");
    EXPECT_EQ(star->texture()->GetPixel(64, 64).a, 1) << "the centre of the star is inside it";
    EXPECT_EQ(star->texture()->GetPixel(64, 124).a, 1) << "so is its top point";
    // Rows run upwards, so this point is near the top left corner, well to the side of the star's
    // tip.
    EXPECT_EQ(star->texture()->GetPixel(10, 120).a, 0);
}

namespace {
// A whole PNG of width x height, its pixels all zero.
void SavePng(const std::filesystem::path& file, int width, int height) {
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(IMG_SavePNG(png, file.string().c_str()), 0);
    SDL_FreeSurface(png);
}

// Rewrites the size a PNG's header states, leaving its pixels as they are.
void StateSize(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height) {
    FILE* f = std::fopen(file.string().c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    const unsigned char size[8] = {
        static_cast<unsigned char>(width >> 24),  static_cast<unsigned char>(width >> 16),
        static_cast<unsigned char>(width >> 8),   static_cast<unsigned char>(width),
        static_cast<unsigned char>(height >> 24), static_cast<unsigned char>(height >> 16),
        static_cast<unsigned char>(height >> 8),  static_cast<unsigned char>(height)};
    std::fseek(f, 16, SEEK_SET);
    std::fwrite(size, 1, sizeof size, f);
    std::fclose(f);
}

std::string LastError() {
    return Log::Captured().empty() ? std::string() : Log::Captured().back().text;
}
} // namespace

// A picture whose header asks for more than the side limit, or a file past
// the size limit, is refused by name before any pixel is decoded: as the
// picture is loaded, and when a picture loaded earlier is first decoded.
TEST_F(SpriteTest, PicturesPastTheSideOrSizeLimitAreRefusedByNameBeforeDecoding) {
    const std::filesystem::path sprites = _dir / "sprites";
    SavePng(sprites / "Huge.png", 8, 8);
    StateSize(sprites / "Huge.png", 60000, 60000);
    SavePng(sprites / "Wide.png", Texture::MAX_SIDE + 1, 2);
    SavePng(sprites / "Heavy.png", 8, 8);
    std::filesystem::resize_file(sprites / "Heavy.png", Resources::MAX_FILE_BYTES + 1);
    const struct {
        const char* name;
        const char* named;
    } refused[] = {
        {"Huge", "60000x60000 pixels is larger than the 4096-pixel side"},
        {"Wide", "4097x2 pixels is larger than the 4096-pixel side"},
        {"Heavy", "more than the 16 MB a game file may hold"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        Log::ClearCaptured();
        EXPECT_EQ(Sprite::Load(std::string("sprites/") + c.name), nullptr);
        EXPECT_EQ(Log::ErrorCount(), 1);
        EXPECT_NE(LastError().find(c.named), std::string::npos) << LastError();
    }

    // Loaded while small, its file grown past the limit before its first use.
    SavePng(sprites / "Later.png", 8, 8);
    auto later = Sprite::Load("sprites/Later");
    ASSERT_NE(later, nullptr);
    StateSize(sprites / "Later.png", 60000, 60000);
    Log::ClearCaptured();
    EXPECT_EQ(later->texture()->GetPixel(1, 1), Color(0));
    EXPECT_NE(LastError().find("60000x60000 pixels is larger"), std::string::npos) << LastError();
}
