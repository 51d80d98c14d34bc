// A texture boxed for the by-name access: wrapping and unwrapping it, and its registration
// with the texture operations as statics and its read-only size.

#include "rovurivo/graphics/hardware/TextureBox.hpp"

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
    using dynamic::Args;
    using dynamic::Dynamic;
    using dynamic::arg;
    auto required = [](Args a, const char* fn) -> Texture& { return *unwrap(arg(a, 0), fn); };
    auto color = [](Args a) { return dynamic::Convert<std::int32_t>::from(arg(a, 1)); };
    registry.klass<TextureBox>("rovurivo.graphics.hardware.Texture")
        .property("width", [](TextureBox& b) { return texture::width(b.texture.get()); })
        .property("height", [](TextureBox& b) { return texture::height(b.texture.get()); })
        .staticMethod(
            "create",
            [](std::int32_t w, std::int32_t h, bool transparent, std::int32_t fill) {
                return wrap(texture::create(w, h, transparent, fill));
            },
            dynamic::defaults(false, 0))
        .staticMethod("clearColor",
                      [required, color](Args a) -> Dynamic {
                          texture::clearColor(required(a, "Texture.clearColor"), color(a));
                          return {};
                      })
        .staticMethod("removeColor",
                      [required, color](Args a) -> Dynamic {
                          texture::removeColor(required(a, "Texture.removeColor"), color(a));
                          return {};
                      })
        .staticMethod("drawCircle", [required](Args a) -> Dynamic {
            texture::drawCircle(required(a, "Texture.drawCircle"), arg(a, 1).toFloat(), arg(a, 2).toFloat(),
                                arg(a, 3).toFloat());
            return {};
        });
}

}  // namespace rovurivo::graphics::hardware
