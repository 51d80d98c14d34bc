// A texture boxed for the by-name access: wrapping and unwrapping it, and its registration
// with the texture operations as statics and its read-only size.

#include "rovurivo/graphics/hardware/TextureBox.hpp"

#include <stdexcept>
#include <string>

#include "dynamic/Registry.hpp"

namespace rovurivo::graphics::hardware {

dynamic::Dynamic TextureBox::wrap(std::shared_ptr<Texture> texture) {
    if (!texture) return {};
    return dynamic::Dynamic(std::make_shared<TextureBox>(std::move(texture)));
}

std::shared_ptr<Texture> TextureBox::unwrap(const dynamic::Dynamic& v, const char* fn) {
    if (v.isNull()) throw dynamic::Error(std::string(fn) + ": the texture is null");
    if (auto box = v.asObject<TextureBox>()) return box->texture;
    throw dynamic::Error(std::string(fn) + ": " + v.toString() + " is not a texture");
}

void TextureBox::registerClass(dynamic::Registry& registry) {
    using dynamic::Dynamic;
    // Every operation takes numbers where it takes a colour or a place: a value of another kind
    // fails naming the argument and the operation, as it does anywhere by name (never read as
    // NaN, which would draw nothing without a word).
    registry.klass<TextureBox>("rovurivo.graphics.hardware.Texture")
        .property("width", [](TextureBox& b) { return texture::width(b.texture.get()); })
        .property("height", [](TextureBox& b) { return texture::height(b.texture.get()); })
        .staticMethod(
            "create",
            [](std::int32_t w, std::int32_t h, bool transparent, std::int32_t fill) {
                try {
                    return wrap(texture::create(w, h, transparent, fill));
                } catch (const std::invalid_argument& e) {
                    throw dynamic::Error(std::string("Texture.create: ") + e.what());  // a size out of range
                }
            },
            dynamic::defaults(false, 0))
        .staticMethod("clearColor",
                      [](const Dynamic& t, std::int32_t color) {
                          texture::clearColor(*unwrap(t, "Texture.clearColor"), color);
                      })
        .staticMethod("removeColor",
                      [](const Dynamic& t, std::int32_t color) {
                          texture::removeColor(*unwrap(t, "Texture.removeColor"), color);
                      })
        .staticMethod("drawCircle", [](const Dynamic& t, double x, double y, double radius) {
            texture::drawCircle(*unwrap(t, "Texture.drawCircle"), x, y, radius);
        });
}

}  // namespace rovurivo::graphics::hardware
