// Bitmap pixel operations: creation defaults, clipped copies, the colour key, vector drawing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/display/BitmapData.hpp"
#include "platform/display/Sprite.hpp"
#include "support/ErrorOf.hpp"
#include "support/HostilePng.hpp"
#include "support/PeakMemory.hpp"

using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;

TEST(BitmapData, CreationDefaultsAndOpaqueAlpha) {
    BitmapData def(2, 2);
    EXPECT_EQ(def.getPixel32(1, 1), 0xFFFFFFFFu);
    BitmapData opaque(16, 8, false, 0);
    EXPECT_EQ(opaque.getPixel32(3, 3), 0xFF000000u);  // opaque black
    opaque.setPixel32(0, 0, 0x12345678);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF345678u);
    EXPECT_EQ(opaque.getPixel(0, 0), 0x345678u);
    EXPECT_EQ(opaque.getPixel32(-1, 0), 0u);
    EXPECT_EQ(opaque.getPixel32(16, 0), 0u);
    EXPECT_EQ(opaque.rect(), Rectangle(0, 0, 16, 8));
    BitmapData empty(-3, 4);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_THROW(BitmapData(100000, 1), std::invalid_argument);
}

// A 4x4 source whose pixel (x, y) holds 0xFF0000xy, copied into an 3x3 destination of 0.
TEST(BitmapData, CopyPixelsIsClippedToBothBitmaps) {
    BitmapData src(4, 4, true, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.setPixel32(x, y, 0xFF000000u | std::uint32_t(x << 4 | y));
    struct Case {
        Rectangle srcRect;
        Point dest;
        // Expected destination pixel (dx, dy) = source (sx, sy), or 0 where nothing lands.
        std::vector<std::array<int, 4>> landed;
        int total;
    };
    const Case cases[] = {
        {{0, 0, 2, 2}, {1, 1}, {{1, 1, 0, 0}, {2, 2, 1, 1}}, 4},
        {{-1, -1, 3, 3}, {0, 0}, {{1, 1, 0, 0}, {2, 2, 1, 1}}, 4},          // source rect above-left of src
        {{2, 2, 5, 5}, {0, 0}, {{0, 0, 2, 2}, {1, 1, 3, 3}}, 4},            // runs past src's edge
        {{0, 0, 4, 4}, {-2, -1}, {{0, 0, 2, 1}, {1, 2, 3, 3}}, 6},          // dest point left of dest
        {{0, 0, 4, 4}, {2, 2}, {{2, 2, 0, 0}}, 1},                          // runs past dest's edge
        {{5, 5, 2, 2}, {0, 0}, {}, 0},                                      // wholly outside src
        {{0, 0, 2, 2}, {3, 0}, {}, 0},                                      // wholly outside dest
        {{0, 0, 4, 4}, {-10, 0}, {}, 0},
        {{0, 0, 2147483647.0, 2147483647.0}, {0, 0}, {{2, 2, 2, 2}}, 9},  // huge rectangle
    };
    for (const auto& c : cases) {
        BitmapData dst(3, 3, true, 0);
        dst.copyPixels(src, c.srcRect, c.dest);
        for (const auto& l : c.landed)
            EXPECT_EQ(dst.getPixel32(l[0], l[1]), 0xFF000000u | std::uint32_t(l[2] << 4 | l[3]))
                << "rect " << c.srcRect.x << "," << c.srcRect.y << " dest " << c.dest.x << "," << c.dest.y;
        int nonzero = 0;
        for (auto p : dst.pixels()) nonzero += p != 0;
        EXPECT_EQ(nonzero, c.total) << "rect " << c.srcRect.x << "," << c.srcRect.y;
    }
}

TEST(BitmapData, CopyWithinOneBitmapReadsTheOldPixels) {
    BitmapData b(3, 1, true, 0);
    b.setPixel32(0, 0, 1);
    b.setPixel32(1, 0, 2);
    b.copyPixels(b, {0, 0, 2, 1}, {1, 0});
    EXPECT_EQ(b.getPixel32(1, 0), 1u);
    EXPECT_EQ(b.getPixel32(2, 0), 2u);
}

TEST(BitmapData, ColourKeyMatchesAllThirtyTwoBits) {
    BitmapData b(3, 1, true, 0);
    b.setPixel32(0, 0, 0xFFFF00FF);
    b.setPixel32(1, 0, 0xFEFF00FF);
    b.setPixel32(2, 0, 0xFF00FF00);
    EXPECT_EQ(b.threshold(b, b.rect(), {0, 0}, "==", 0xFFFF00FF, 0, 0xFFFFFFFF, true), 1u);
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    EXPECT_EQ(b.getPixel32(1, 0), 0xFEFF00FFu);
    EXPECT_EQ(b.getPixel32(2, 0), 0xFF00FF00u);
    EXPECT_EQ(b.threshold(b, b.rect(), {0, 0}, "~", 0, 0), 0u);  // unknown operation: no change
    EXPECT_EQ(b.getPixel32(2, 0), 0xFF00FF00u);
}

TEST(BitmapData, DrawRasterisesAWhiteDiscTouchingEveryEdge) {
    const int r = 8;
    BitmapData b(2 * r, 2 * r, true, 0);
    auto s = std::make_shared<platform::display::Sprite>();
    s->graphics.clear();
    s->graphics.beginFill(0xFFFFFF);
    s->graphics.drawCircle(r, r, r);
    b.draw(*s);
    EXPECT_EQ(b.getPixel32(r, r), 0xFFFFFFFFu);
    for (auto [x, y] : {std::pair{0, r}, {2 * r - 1, r}, {r, 0}, {r, 2 * r - 1}}) {
        EXPECT_GT(b.getPixel32(x, y) >> 24, 0u) << x << "," << y;
        EXPECT_EQ(b.getPixel32(x, y) & 0xFFFFFF, 0xFFFFFFu);
    }
    for (auto [x, y] : {std::pair{0, 0}, {2 * r - 1, 0}, {0, 2 * r - 1}, {2 * r - 1, 2 * r - 1}})
        EXPECT_EQ(b.getPixel32(x, y), 0u) << x << "," << y;
}

TEST(BitmapData, DecodeRejectsBrokenPicturesNamingThem) {
    const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    try {
        BitmapData::decode(junk, "graphics/broken.png");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("graphics/broken.png"), std::string::npos) << e.what();
    }
    EXPECT_THROW(BitmapData::decode({}, "empty.png"), std::runtime_error);
    // A header that claims a huge picture is refused before any pixel is allocated.
    const std::vector<std::uint8_t> huge = testsupport::pngFile(testsupport::pngHeader(16384, 16384), {});
    try {
        BitmapData::decode(huge, "graphics/huge.png");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("graphics/huge.png: picture size 16384x16384 is out of range"),
                  std::string::npos)
            << e.what();
    }
    // Round trip through PNG keeps straight alpha exactly.
    BitmapData b(2, 1, true, 0);
    b.setPixel32(0, 0, 0x80FF4020);
    b.setPixel32(1, 0, 0x00000000);
    auto back = BitmapData::decode(b.encodePNG(), "roundtrip");
    EXPECT_EQ(back->getPixel32(0, 0), 0x80FF4020u);
    EXPECT_EQ(back->getPixel32(1, 0), 0u);
}

// Pictures are PNG files: a file of any other format the reader once knew is refused naming the
// file, whatever it is named (a 16-bit PNM overran the reader's buffer, a JPEG its Huffman table,
// a 32-byte TGA asked for 55 million pixels).
TEST(BitmapData, OnlyPngPicturesDecode) {
    auto bytesOf = [](const std::string& name) {
        std::ifstream in(std::string(VANTOR_FIXTURE_DIR) + "/png/" + name, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const char* file : {"pnm-16bit.png", "jpeg-huffman-overrun.jpg", "tga-rle-55-megapixels.tga", "pnm-2x2.ppm",
                             "psd-2x2.psd", "hdr-4x3.hdr", "pic-2x2.pic", "gif-1x1.gif", "gif-two-frames.gif",
                             "bmp-4x3.bmp", "tga-rle-4x3.tga", "jpeg-4x3.jpg"}) {
        const auto bytes = bytesOf(file);
        ASSERT_FALSE(bytes.empty()) << file;
        const testsupport::PeakMemory peak;
        EXPECT_EQ(testsupport::errorOf([&] { BitmapData::decode(bytes, std::string("graphics/") + file); })
                      .rfind(std::string("graphics/") + file + ": not a readable picture", 0),
                  0u)
            << file;
        EXPECT_LT(peak.growth(), std::size_t(8) << 20) << file;
    }
}

// Data chunks of length zero are valid and carry nothing: the picture decodes as without them,
// wherever they stand (an empty first one once sent the reader's copy to a null buffer).
TEST(BitmapData, DecodeIgnoresEmptyDataChunks) {
    BitmapData b(3, 2, true, 0);
    b.setPixel32(0, 0, 0xFF102030);
    b.setPixel32(2, 1, 0x80FFFFFF);
    const std::vector<std::uint8_t> png = b.encodePNG();
    const std::vector<std::uint8_t> empty = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    constexpr std::size_t afterHeader = 8 + 25;  // signature, then the header chunk
    const std::size_t beforeEnd = png.size() - 12;
    for (std::size_t at : {afterHeader, beforeEnd}) {
        std::vector<std::uint8_t> file = png;
        file.insert(file.begin() + std::ptrdiff_t(at), empty.begin(), empty.end());
        file.insert(file.begin() + std::ptrdiff_t(at), empty.begin(), empty.end());
        auto back = BitmapData::decode(file, "graphics/empty-chunks.png");
        ASSERT_EQ(back->width(), 3);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(back->getPixel32(x, y), b.getPixel32(x, y)) << at << ": " << x << "," << y;
    }
}

// Hostile pictures, each refused with its file and the fault named, and without taking the
// memory it asks for: the decoder's peak stays far below what any of them would take.
TEST(BitmapData, HostilePicturesAreRefusedWithinABoundedMemory) {
    using namespace testsupport;
    const auto rgba1x1 = pngHeader(1, 1);
    // One GiB of zeros behind a 1x1 header: a 1 MB file.
    const std::vector<std::uint8_t> bomb = pngFile(rgba1x1, zlibZeros((std::size_t(1) << 30) / 258));
    ASSERT_LT(bomb.size(), std::size_t(1100000));
    std::vector<std::uint8_t> cut = pngFile(pngHeader(64, 64), zlibZeros(100));
    cut.resize(cut.size() - 30);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* fault;
    };
    const Case cases[] = {
        {"a 1x1 picture whose data inflates to 1 GiB", bomb,
         "graphics/bomb.png: not a readable picture (its data inflates past the 5 bytes that a picture of 1x1 holds)"},
        {"a 64x64 picture with a megabyte of extra rows", pngFile(pngHeader(64, 64), zlibZeros(4096)),
         "its data inflates past the 16448 bytes that a picture of 64x64 holds"},
        {"a picture of 60000x60000", pngFile(pngHeader(60000, 60000), zlibZeros(10)),
         "graphics/bomb.png: picture size 60000x60000 is out of range"},
        {"a picture of 0x5", pngFile(pngHeader(0, 5), zlibZeros(10)), "picture size 0x5 is out of range"},
        {"a header whose checksum is wrong", pngFile(rgba1x1, zlibZeros(0), 1),
         "graphics/bomb.png: not a readable picture (the checksum of the PNG header is wrong)"},
        {"a file cut inside its data", cut, "graphics/bomb.png: not a readable picture (the PNG is cut short)"},
        {"a colour type that does not exist", pngFile(pngHeader(4, 4, 8, 5), zlibZeros(0)),
         "the PNG header gives colour type 5, bit depth 8"},
        {"a broken data stream", pngFile(rgba1x1, {0x78, 0x01, 0xFF, 0xFF}), "not a readable picture"},
    };
    for (const auto& c : cases) {
        const PeakMemory peak;
        const std::string error = errorOf([&] { BitmapData::decode(c.file, "graphics/bomb.png"); });
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
        EXPECT_LT(peak.growth(), std::size_t(16) << 20) << c.what;
    }
}

// Pictures whose stream inflates to exactly the rows their header promises decode, interlaced
// or not and at any bit depth; one byte more is refused, one byte less is the reader's error.
TEST(BitmapData, TheDataStreamMayHoldExactlyTheRowsOfTheHeader) {
    using namespace testsupport;
    struct Case {
        std::uint32_t w, h;
        std::uint8_t depth, colour, interlace;
        std::size_t rowBytes;  // filter bytes included, every pass of the interlacing
    };
    const Case cases[] = {
        {3, 2, 2, 0, 0, 4},    // two rows of a filter byte and one byte of 2-bit grey
        {5, 3, 8, 6, 1, 67},   // seven passes: 5 + 5 + 0 + 5 + 13 + 18 + 21
        {7, 5, 4, 3, 1, 32},   // paletted, 4 bits a pixel: 2 + 2 + 2 + 4 + 3 + 9 + 10
        {2, 2, 16, 2, 0, 26},  // 16-bit RGB
    };
    for (const auto& c : cases) {
        auto file = [&](std::size_t n) {
            auto out = pngFile(pngHeader(c.w, c.h, c.depth, c.colour, c.interlace), zlibStored(std::vector<std::uint8_t>(n, 0)));
            if (c.colour == 3) {  // a palette of one colour, before the data
                std::vector<std::uint8_t> plte;
                pngChunk(plte, "PLTE", {10, 20, 30});
                out.insert(out.begin() + 33, plte.begin(), plte.end());
            }
            return out;
        };
        std::shared_ptr<BitmapData> b;
        EXPECT_EQ(errorOf([&] { b = BitmapData::decode(file(c.rowBytes), "exact.png"); }), "") << c.w << "x" << c.h;
        if (b) {
            EXPECT_EQ(b->width(), int(c.w));
        }
        EXPECT_NE(errorOf([&] { BitmapData::decode(file(c.rowBytes + 1), "exact.png"); }).find("inflates past"),
                  std::string::npos) << c.w << "x" << c.h;
        EXPECT_NE(errorOf([&] { BitmapData::decode(file(c.rowBytes - 1), "exact.png"); }), "") << c.w << "x" << c.h;
    }
}
