#pragma once
// The engine's drawable picture: the platform bitmap itself under the engine's name, with no
// wrapper. Its GL texture belongs to the bitmap, which uploads it lazily, premultiplied, and
// again after its pixels change. The operations below are the engine's few bitmap helpers.

#include <cstdint>
#include <memory>

namespace platform::display {
class BitmapData;
}

namespace rovurivo::graphics::hardware {

using Texture = platform::display::BitmapData;

namespace texture {

// A new bitmap of that size, opaque unless asked otherwise, filled with color (0xAARRGGBB).
std::shared_ptr<Texture> create(std::int32_t width, std::int32_t height, bool transparent = false,
                                std::int32_t color = 0);
// Fills the whole bitmap with color.
void clearColor(Texture& texture, std::int32_t color);
// Colour key: every pixel whose whole 32-bit value equals color becomes 0 (transparent black).
void removeColor(Texture& texture, std::int32_t color);
// Draws a filled opaque white circle over the bitmap's content, in bitmap pixels.
void drawCircle(Texture& texture, double x, double y, double radius);
// The size in pixels; 0 for no texture.
std::int32_t width(const Texture* texture);
std::int32_t height(const Texture* texture);

}  // namespace texture
}  // namespace rovurivo::graphics::hardware
