#pragma once
// The mask whose shape is the set of solid pixels (alpha not zero) of a bitmap, placed at an
// offset from its entity. Its box is the bitmap's rectangle; its tests look at the pixels
// inside the overlap of the two shapes. A position outside the bitmap is never solid.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/math/Rectangle.hpp"

namespace rovurivo::masks {

class Pixelmask : public Hitbox {
public:
    using TexturePtr = std::shared_ptr<graphics::hardware::Texture>;

    static void registerClass(dynamic::Registry& registry);

    // The bitmap itself is shared, not copied. Raises "Invalid Pixelmask source image." for a
    // null bitmap.
    explicit Pixelmask(TexturePtr source, std::int32_t x = 0, std::int32_t y = 0)
        : Pixelmask("rovurivo.masks.Pixelmask", std::move(source), x, y) {}
    // The picture the global asset cache gives for the asset id.
    explicit Pixelmask(const std::string& assetId, std::int32_t x = 0, std::int32_t y = 0);

    const TexturePtr& get_data() const { return _data; }
    // Takes the bitmap's size as the box and brings the entity's box up to date.
    const TexturePtr& set_data(TexturePtr value);

    bool collideHitbox(Hitbox& other) override;
    bool collideMask(Mask& other) override;
    virtual bool collidePixelmask(Pixelmask& other);
    // The rectangle the bitmap covers, in scene coordinates: the box at the entity's position.
    // An image mask's bitmap stands at its whole-pixel box too, not at its image's fractional
    // bounds, so every test of it places it where its pixels were laid out.
    math::Rectangle boundsInScene() const;

    // Whether pixel (x, y) of the bitmap is solid; false outside it or without a bitmap.
    static bool solidAt(const graphics::hardware::Texture* data, std::int32_t x, std::int32_t y);

    TexturePtr _data;

protected:
    Pixelmask(std::string className, TexturePtr source, std::int32_t x, std::int32_t y);
    // Scans the overlap of this bitmap (at its top-left (0, 0)) and the rectangle (ox, oy, ow,
    // oh) in bitmap pixels; `other`, when given, must be solid too at the matching pixel.
    bool scan(double ox, double oy, double ow, double oh, const graphics::hardware::Texture* other) const;
};

}  // namespace rovurivo::masks
