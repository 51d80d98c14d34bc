#pragma once
// CPU pixels in straight (not premultiplied) 0xAARRGGBB, one uint32 per pixel, rows top-down,
// with a GL texture made on first request and uploaded again after any pixel change. The
// texture is premultiplied at upload. An opaque bitmap keeps every alpha at 0xFF.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Matrix.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/gl/GLObject.hpp"

namespace platform::display {

class DisplayObject;

/// A picture in memory, drawable as a GL texture.
class BitmapData {
public:
    // Sizes below 0 count as 0. Throws std::invalid_argument for a size whose pixel count
    // does not fit in memory limits (more than 16384 on a side, or 64 Mi pixels in all).
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                              std::uint32_t fillColor = 0xFFFFFFFF);
    // Decodes a PNG (or another format stb_image reads). `name` names the source in errors:
    // std::runtime_error(name + ": " + reason) for data that is not a readable picture.
    static std::shared_ptr<BitmapData> decode(const std::vector<std::uint8_t>& bytes,
                                              const std::string& name);
    // Encodes the pixels as PNG; false when it cannot be written.
    bool savePNG(const std::string& path) const;
    std::vector<std::uint8_t> encodePNG() const;

    int width() const noexcept { return _width; }
    int height() const noexcept { return _height; }
    bool transparent() const noexcept { return _transparent; }
    geom::Rectangle rect() const { return {0, 0, double(_width), double(_height)}; }

    // 0 outside the bitmap.
    std::uint32_t getPixel32(int x, int y) const noexcept;
    std::uint32_t getPixel(int x, int y) const noexcept { return getPixel32(x, y) & 0xFFFFFF; }
    // Ignored outside the bitmap.
    void setPixel32(int x, int y, std::uint32_t argb) noexcept;
    void setPixel(int x, int y, std::uint32_t rgb) noexcept;

    // Rectangle coordinates are truncated to whole pixels; parts outside the bitmap are skipped.
    void fillRect(const geom::Rectangle& rect, std::uint32_t argb);
    // Copies src's pixels in srcRect to destPoint, alpha included and without blending, clipped
    // to both bitmaps. The source may be this bitmap.
    void copyPixels(const BitmapData& src, const geom::Rectangle& srcRect, const geom::Point& destPoint);
    // Tests each source pixel of srcRect (masked) against threshold (masked) with `operation`
    // ("<", "<=", ">", ">=", "==", "!="); a passing pixel becomes `color` at the destination,
    // a failing one is copied from the source when copySource, else left. Returns the number
    // of passing pixels. An unknown operation changes nothing and returns 0.
    std::uint32_t threshold(const BitmapData& src, const geom::Rectangle& srcRect,
                            const geom::Point& destPoint, const std::string& operation,
                            std::uint32_t thresholdValue, std::uint32_t color = 0,
                            std::uint32_t mask = 0xFFFFFFFF, bool copySource = false);
    // Rasterises `source`'s vector drawing (and its children's, with their transforms) over
    // the pixels, anti-aliased. `matrix` maps the source's coordinates to the bitmap's
    // (identity when null); the source's own position is not applied.
    void draw(const DisplayObject& source, const geom::Matrix* matrix = nullptr);

    // Frees the pixels and the texture. Later use is harmless: size 0, reads 0, no texture.
    void dispose();
    bool disposed() const noexcept { return _disposed; }

    // This bitmap's texture in `gl`: made and uploaded on the first request, uploaded again
    // when the pixels changed since. Premultiplied RGBA, CLAMP_TO_EDGE, LINEAR. 0 once
    // disposed or for a bitmap of no pixels. Leaves the texture bound to TEXTURE_2D.
    gl::Handle getTexture(gl::GLContext& gl);

    // The pixels, row by row (width × height values).
    const std::vector<std::uint32_t>& pixels() const noexcept { return _pixels; }
    std::vector<std::uint32_t>& mutablePixels() noexcept {
        _dirty = true;
        return _pixels;
    }

private:
    std::uint32_t fix(std::uint32_t argb) const noexcept { return _transparent ? argb : (argb | 0xFF000000u); }
    void releaseTexture();

    int _width;
    int _height;
    bool _transparent;
    bool _disposed = false;
    std::vector<std::uint32_t> _pixels;
    bool _dirty = true;
    gl::TextureObject _texture;  // of the context that last drew the bitmap
};

}  // namespace platform::display
