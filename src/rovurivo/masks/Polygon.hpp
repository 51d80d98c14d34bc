#pragma once
// The convex polygon mask: its points relative to the entity's position, with their integer
// bounding box kept current by update.

#include <cstdint>

#include "rovurivo/masks/Hitbox.hpp"

namespace rovurivo::masks {

class Polygon : public Hitbox {
public:
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;

protected:
    explicit Polygon(std::string className) : Hitbox(std::move(className), 1, 1, 0, 0) {}
};

}  // namespace rovurivo::masks
