// The engine's bitmap helpers: making a texture, filling it with a colour, clearing one colour
// to transparent, and drawing a filled white circle.

#include "rovurivo/graphics/hardware/Texture.hpp"

#include "platform/display/BitmapData.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/geom/Point.hpp"

namespace rovurivo::graphics::hardware::texture {

std::shared_ptr<Texture> create(std::int32_t width, std::int32_t height, bool transparent, std::int32_t color) {
    // The cast keeps the bit pattern, so a colour with its top alpha bit set, negative as a signed
    // int, survives: -1 becomes 0xFFFFFFFF, opaque white.
    return Texture::create(width, height, transparent, static_cast<std::uint32_t>(color));
}

void clearColor(Texture& texture, std::int32_t color) {
    texture.fillRect(texture.rect(), static_cast<std::uint32_t>(color));
}

void removeColor(Texture& texture, std::int32_t color) {
    static const platform::geom::Point zero(0, 0);
    // The full mask makes alpha count in the match: 0xFF00FF00 clears opaque green, while
    // 0x0000FF00 leaves it alone. Source and destination are the same bitmap at the same origin,
    // so pixels that don't match keep their value.
    texture.threshold(texture, texture.rect(), zero, "==", static_cast<std::uint32_t>(color), 0, 0xFFFFFFFFu, true);
}

void drawCircle(Texture& texture, double x, double y, double radius) {
    // The circle is a vector shape on a temporary sprite, rasterised by draw; with no transform
    // passed, x, y and radius stay in bitmap pixels.
    const auto sprite = std::make_shared<platform::display::Sprite>();
    sprite->graphics.clear();
    sprite->graphics.beginFill(0xFFFFFF);
    sprite->graphics.drawCircle(x, y, radius);
    texture.draw(*sprite);
}

std::int32_t width(const Texture* texture) { return texture ? texture->width() : 0; }
std::int32_t height(const Texture* texture) { return texture ? texture->height() : 0; }

}  // namespace rovurivo::graphics::hardware::texture
