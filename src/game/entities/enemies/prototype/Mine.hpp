#pragma once
// A moving hazard on the track: travels straight at a fixed speed in the direction the level
// gives (degrees), bounces off the level's solid tiles and explodes when it runs into the
// player, hurting the player. It leaves once it has fallen behind the player out of view.
// Not a coded enemy: no hit points; its collision type is "mine".

#include <memory>
#include <optional>

#include "game/entities/BendEntity.hpp"

namespace dynamic {
class Registry;
}
namespace rovurivo::graphics {
class Spritemap;
}

namespace entities::enemies::prototype {

class Mine : public BendEntity {
public:
    static double SPEED;
    static constexpr std::int32_t DAMAGE = 3;

    // _d: the direction in degrees (0 when absent): 0 moves toward +x across the track, 270
    // forward along it.
    Mine(const std::shared_ptr<CartesianEntity>& l, std::optional<double> _d = std::nullopt, double x = 0,
         double y = 0);

    double dx = 0;
    double dy = 0;

    void update() override;
    bool moveCollideX(const std::shared_ptr<rovurivo::Entity>& e) override;
    bool moveCollideY(const std::shared_ptr<rovurivo::Entity>& e) override;
    // The explosion: a big explosion where the mine is, and the mine leaves. A mine explodes
    // once, however many contacts or callers reach it before the removal takes effect.
    void die();
    bool get_exploded() const { return _exploded; }

    static void registerClass(dynamic::Registry& registry);
    static void reset();

private:
    bool hit(const std::shared_ptr<rovurivo::Entity>& e, double& component);
    bool _exploded = false;
};

}  // namespace entities::enemies::prototype
