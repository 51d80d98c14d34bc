#pragma once
// The invisible spawner of a gravity switch's lightning: when added it walks across the track
// toward the player in steps of 32 units, leaves three lightning pieces at every step, and
// removes itself again.

#include <cstdint>
#include <memory>

#include "game/entities/BendEntity.hpp"

namespace dynamic {
class Registry;
}

namespace graphics::effects {

class VLightningBuff : public entities::BendEntity {
public:
    static void registerClass(dynamic::Registry& registry);
    VLightningBuff(const std::shared_ptr<entities::CartesianEntity>& l, double x, double y);

    // The walk stops after this many steps even when no player is reached (a player that
    // left the scene or stands beyond the track's width), so the walk always ends.
    static constexpr std::int32_t MAX_STEPS = 64;

    void added() override;
    // A spawner shows nothing.
    void render(rovurivo::Camera&) override {}
};

}  // namespace graphics::effects
