#pragma once
// A pixel mask that follows an Image: its box is the bounding box of the image's rectangle
// after the image's scale, origin and rotation, rounded out to whole pixels, and its bitmap
// holds the image's pixels laid out through that transform over the box. Both are recomputed
// by update. In other masks' handler tables it passes for a plain pixel mask (its class name is
// that of its base class), and every test places its bitmap at its box, as a pixel mask's.

#include <cstdint>
#include <memory>

#include "rovurivo/masks/Pixelmask.hpp"
#include "rovurivo/math/Rectangle.hpp"

namespace rovurivo::graphics {
class Image;
}

namespace rovurivo::masks {

class Imagemask : public Pixelmask {
public:
    static void registerClass(dynamic::Registry& registry);

    // Bounds on the bitmap an image's scale may ask for: update lays out every pixel of it, so
    // a script's image scaled by a million made a bitmap of gigabytes, or one whose size wrapped
    // around 32 bits. The bitmap holds no more pixels than a grid may hold tiles, which leaves
    // any picture of the game room to be scaled several times over.
    static constexpr std::int32_t MAX_SIDE = 16384;
    static constexpr std::int64_t MAX_PIXELS = std::int64_t(1) << 22;

    // The image is shared with its owner; it must not be null.
    explicit Imagemask(std::shared_ptr<graphics::Image> source)
        : Imagemask("rovurivo.masks.Pixelmask", std::move(source)) {}

    std::shared_ptr<graphics::Image> _source;

    void setSource(std::shared_ptr<graphics::Image> newsource);
    // The image's transformed bounds relative to the entity's position.
    math::Rectangle getBounds() const;
    // Raises std::invalid_argument, changing nothing, when the bounds are not finite, lie beyond
    // a box's 32-bit reach, or make a bitmap past MAX_SIDE or MAX_PIXELS.
    void update() override;

protected:
    // className: the full name of the base class of the object's own class.
    Imagemask(std::string className, std::shared_ptr<graphics::Image> source);

private:
    void checkBitmap(const math::Rectangle& bounds) const;
    // Draws the image's pixels into the bitmap through the transform of getBounds.
    void rasterise();
};

}  // namespace rovurivo::masks
