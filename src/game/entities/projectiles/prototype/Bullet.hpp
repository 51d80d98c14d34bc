#pragma once
// A small animated projectile flying straight through the flat world at a velocity fixed when
// it is made. A bullet that hurts the player is removed when it hits; one that hurts enemies
// flies on through them. Both leave when they are out of view.

#include <memory>
#include <vector>

#include "game/entities/CartesianEntity.hpp"
#include "game/entities/projectiles/prototype/Velocity.hpp"

namespace dynamic {
class Registry;
}
namespace rovurivo::graphics {
class Spritemap;
}

namespace entities::projectiles::prototype {

class Bullet : public CartesianEntity {
public:
    static constexpr std::int32_t FRAME_WIDTH = 26;
    static constexpr std::int32_t FRAME_HEIGHT = 6;

    // b: the level's track transform; the start point is in track coordinates.
    Bullet(std::shared_ptr<renderFunctions::BendTransform> b, double frenetX, double frenetY, const Velocity& v,
           bool _hurtsPlayer = true);

    double dx = 0;
    double dy = 0;
    std::shared_ptr<rovurivo::graphics::Spritemap> gfx;
    bool hurtsPlayer = true;
    // Scratch list of the scene's enemies, empty between updates.
    std::vector<std::shared_ptr<rovurivo::Entity>> entityFetch;

    void update() override;
    // Removes the bullet from its scene; onScreen is not used.
    void destroy(bool onScreen);

    static void registerClass(dynamic::Registry& registry);
};

}  // namespace entities::projectiles::prototype
