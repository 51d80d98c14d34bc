#pragma once
// A texture as the by-name access carries it: the bitmap is the platform's and has no class
// record of its own, so scripts and tools hold it in this box, registered under the
// texture's name "rovurivo.graphics.hardware.Texture" with the texture operations as statics
// (create, clearColor, removeColor, drawCircle) and the read-only `width` and `height`.

#include <memory>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics::hardware {

class TextureBox : public dynamic::Object {
public:
    explicit TextureBox(std::shared_ptr<Texture> t) : texture(std::move(t)) {}
    const std::shared_ptr<Texture> texture;

    static void registerClass(dynamic::Registry& registry);
    // The box of texture (null for none).
    static dynamic::Dynamic wrap(std::shared_ptr<Texture> texture);
    // The texture a by-name value holds (never null): fails "<fn>: the texture is null" for
    // null and "<fn>: <v> is not a texture" for anything else.
    static std::shared_ptr<Texture> unwrap(const dynamic::Dynamic& v, const char* fn);
};

}  // namespace rovurivo::graphics::hardware
