#pragma once
// A game entity in track coordinates (x across the track, y along it) on a level: drawn at its
// bent position by a BendRenderFunc over the level's track transform, and moved with a step
// along the track corrected for the bend of the track.

#include <memory>

#include "game/entities/VtEntity.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics {
class Image;
}

namespace entities {

class CartesianEntity;

class BendEntity : public VtEntity {
public:
    static void registerClass(dynamic::Registry& registry);
    // l: the level (a CartesianEntity holding the track transform). Fails with
    // "Null Object Reference" for a missing level.
    explicit BendEntity(const std::shared_ptr<CartesianEntity>& l, double x = 0, double y = 0);

    std::shared_ptr<rovurivo::graphics::Image> gfx;
    bool alive = true;

    // The level the entity lives on; not owned (null once the level is gone).
    std::shared_ptr<CartesianEntity> get_level() const { return _level.lock(); }

    // Sets the picture and makes it the entity's graphic.
    std::shared_ptr<rovurivo::graphics::Image> set_gfx(std::shared_ptr<rovurivo::graphics::Image> i);
    // Vertical mirroring, held in the sign of gfx.scaleY.
    bool get_vflip() const;
    bool set_vflip(bool v);

    // Fails with "gfx cannot be null for BendEntity " + name without a picture; centres the
    // picture's origin and the hitbox origin.
    void added() override;
    // dx across the track unchanged; dy corrected for the curvature at the entity's offset.
    void moveBy(double dx, double dy, const rovurivo::SolidType& solidType = {}, bool sweep = false) override;

    // The factor moveBy applies to dy at track position (x, y); 1 on straight stretches and on
    // the centre line. Where the correction is unbounded (the entity at the meeting point of
    // the two normal lines) the step is left uncorrected.
    double curvatureFactor(double x, double y, double dy) const;

private:
    std::weak_ptr<CartesianEntity> _level;
};

}  // namespace entities
