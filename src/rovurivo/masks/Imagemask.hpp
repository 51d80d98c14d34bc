#pragma once
// A pixel mask that follows an Image: its box is the bounding box of the image's rectangle
// after the image's scale, origin and rotation, and its bitmap holds the image's pixels laid
// out through that transform. Both are recomputed by update. In other masks' handler tables
// it passes for a plain pixel mask (its class name is that of its base class).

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

    // The image is shared with its owner; it must not be null.
    explicit Imagemask(std::shared_ptr<graphics::Image> source)
        : Imagemask("rovurivo.masks.Pixelmask", std::move(source)) {}

    std::shared_ptr<graphics::Image> _source;

    void setSource(std::shared_ptr<graphics::Image> newsource);
    // The image's transformed bounds relative to the entity's position.
    math::Rectangle getBounds() const;
    // The transformed bounds at the entity's position.
    math::Rectangle boundsInScene() const override;
    void update() override;
    // Pixels against pixels, in scene coordinates.
    bool collidePixelmask(Pixelmask& other) override;

protected:
    // className: the full name of the base class of the object's own class.
    Imagemask(std::string className, std::shared_ptr<graphics::Image> source);

private:
    // Draws the image's pixels into the bitmap through the transform of getBounds.
    void rasterise();
};

}  // namespace rovurivo::masks
