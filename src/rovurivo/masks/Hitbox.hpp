#pragma once
// The axis-aligned box mask: an integer rectangle placed relative to its entity's position.
// Every concrete mask extends it and inherits its four integer fields, its box tests, its
// projection, its debug outline and the way it hands its box to the entity.

#include <cstdint>
#include <string>

#include "rovurivo/Mask.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::masks {

class Hitbox : public Mask {
public:
    static void registerClass(dynamic::Registry& registry);

    explicit Hitbox(std::int32_t width = 1, std::int32_t height = 1, std::int32_t x = 0, std::int32_t y = 0)
        : Hitbox("rovurivo.masks.Hitbox", width, height, x, y) {}

    std::int32_t _width;
    std::int32_t _height;
    std::int32_t _x;
    std::int32_t _y;

    // The box's left and top offsets from the entity (a circle reports its bounding square).
    virtual std::int32_t get_x() const { return _x; }
    virtual std::int32_t get_y() const { return _y; }
    std::int32_t get_width() const { return _width; }
    std::int32_t get_height() const { return _height; }
    // A changed value recomputes the holding list's bounds, or hands the box to the entity.
    virtual std::int32_t set_x(std::int32_t value);
    virtual std::int32_t set_y(std::int32_t value);
    std::int32_t set_width(std::int32_t value);
    std::int32_t set_height(std::int32_t value);

    // Box against box, strict (touching boxes do not collide).
    virtual bool collideHitbox(Hitbox& other);
    // Box against the box of the other mask's entity, strict.
    bool collideMask(Mask& other) override;
    // The four corners relative to the entity's position.
    void project(const math::Vector2& axis, math::Projection& projection) override;
    // Makes the entity's own box this box, then tells the holding list.
    void update() override;
    void debugDraw(Camera& camera) override;

protected:
    Hitbox(std::string className, std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y);
    // Stores `value` into `field` under the change rule of the box setters.
    std::int32_t setBoxField(std::int32_t& field, std::int32_t value);
};

}  // namespace rovurivo::masks
