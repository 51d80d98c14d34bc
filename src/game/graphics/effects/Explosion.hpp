#pragma once
// A one-shot explosion animation on the track; removes itself once the animation has played.
// Purely visual: no collision type, no hitbox.

#include <memory>

#include "game/entities/BendEntity.hpp"

namespace dynamic {
class Registry;
}

namespace graphics {
class SpritePack;
}

namespace graphics::effects {

enum class ExplosionType { Big = 0, Small = 1 };

class Explosion : public entities::BendEntity {
public:
    static void registerClass(dynamic::Registry& registry);
    // The draw layer of explosions (lower layers draw in front).
    static constexpr std::int32_t LAYER = -2;

    Explosion(const std::shared_ptr<entities::CartesianEntity>& l, double x, double y, ExplosionType et);
    // Made through create so that the layer is set through the entity's own setter.
    static std::shared_ptr<Explosion> create(const std::shared_ptr<entities::CartesianEntity>& l, double x, double y,
                                             ExplosionType et);

    std::shared_ptr<SpritePack> sprite;

    void update() override;
};

}  // namespace graphics::effects
