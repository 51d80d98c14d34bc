#pragma once
// The circle mask: a whole-pixel radius around a centre at a whole-pixel offset from the
// entity. The inherited box fields hold the centre offset (_x, _y) and the bounding square's
// size (2 x radius), so everything that looks at a mask's box sees the bounding square.

#include <cstdint>

#include "rovurivo/masks/Hitbox.hpp"

namespace rovurivo::masks {

class Grid;
class SlopedGrid;

class Circle : public Hitbox {
public:
    static void registerClass(dynamic::Registry& registry);

    // x, y: the bounding square's top-left offset from the entity.
    explicit Circle(std::int32_t radius = 1, std::int32_t x = 0, std::int32_t y = 0)
        : Circle("rovurivo.masks.Circle", radius, x, y) {}

    std::int32_t _radius = 0;
    std::int64_t _squaredRadius = 0;

    std::int32_t get_radius() const { return _radius; }
    std::int32_t set_radius(std::int32_t value);

    // The bounding square's top-left offset. Writing x or y is the box's own setter: it stores
    // the centre offset, so 7 written into x of a circle of radius 3 reads back as 4.
    std::int32_t get_x() const override;
    std::int32_t get_y() const override;

    bool collideCircle(Circle& other);
    bool collideHitbox(Hitbox& other) override;
    bool collideMask(Mask& other) override;
    bool collideGrid(Grid& other);
    bool collideSlopedGrid(SlopedGrid& other);
    // Whether the circle centred at (thisX, thisY) touches the rectangle centred at (mx, my).
    bool collideGridTile(double mx, double my, double hTileWidth, double hTileHeight, double thisX, double thisY) const;

    void update() override;
    // [-radius, radius] on every axis, relative to the centre.
    void project(const math::Vector2& axis, math::Projection& projection) override;
    void debugDraw(Camera& camera) override;

protected:
    Circle(std::string className, std::int32_t radius, std::int32_t x, std::int32_t y);

private:
    // Circle against a box given by its top-left corner and half sizes.
    bool againstBox(double left, double top, double halfWidth, double halfHeight) const;
};

}  // namespace rovurivo::masks
