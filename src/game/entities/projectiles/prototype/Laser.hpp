#pragma once
// A straight beam starting at an entity on the track and running across the whole screen, at
// a fixed flat-world angle or at an angle relative to the track there. Every step it follows
// its entity and hurts the player when the player's position lies within half the beam's
// thickness of the beam's half-line.

#include <memory>

#include "game/entities/CartesianEntity.hpp"
#include "game/entities/projectiles/prototype/LaserAngle.hpp"

namespace dynamic {
class Registry;
}
namespace rovurivo::graphics {
class Image;
}

namespace entities {
class BendEntity;
}

namespace entities::projectiles::prototype {

class Laser : public CartesianEntity {
public:
    Laser(std::shared_ptr<renderFunctions::BendTransform> b, const std::shared_ptr<BendEntity>& e,
          const LaserAngle& a);

    double angle = 0;
    std::shared_ptr<rovurivo::graphics::Image> gfx;
    bool frenetAngle = false;

    // The entity the beam starts at; held weakly, since that entity holds its lasers.
    std::shared_ptr<BendEntity> get_attachedEntity() const { return _attachedEntity.lock(); }
    std::shared_ptr<BendEntity> set_attachedEntity(std::shared_ptr<BendEntity> e) {
        _attachedEntity = e;
        return e;
    }

    void update() override;

    static void registerClass(dynamic::Registry& registry);

private:
    std::weak_ptr<BendEntity> _attachedEntity;
};

}  // namespace entities::projectiles::prototype
