// The lightning spawner: walks across the track leaving lightning pieces; members by name.

#include "game/graphics/effects/VLightningBuff.hpp"
#include "dynamic/Registry.hpp"

#include "game/entities/CartesianEntity.hpp"
#include "game/entities/Player.hpp"
#include "game/graphics/effects/VLightning.hpp"
#include "rovurivo/Scene.hpp"

namespace graphics::effects {

VLightningBuff::VLightningBuff(const std::shared_ptr<entities::CartesianEntity>& l, double x, double y)
    : BendEntity(l, x, y) {
    _class = "graphics.effects.VLightningBuff";
    setHitbox(32, 32);
}

void VLightningBuff::added() {
    rovurivo::Scene* scene = get_scene();
    if (!scene) return;
    const auto player = entities::Player::get_current();
    const auto level = get_level();
    if (player && level) {
        const std::int32_t side = get_x() > player->get_x() ? -1 : 1;
        originX = 16;
        originY = 16 - 16 * side;
        bool run = true;
        bool first = true;
        for (std::int32_t step = 0; run && step < MAX_STEPS; ++step) {
            run = !collide("player", get_x() - 64 * side, get_y()) && visible;
            scene->add(std::make_shared<VLightning>(level, get_x(), get_y(), 1, side, -1));
            scene->add(std::make_shared<VLightning>(level, get_x(), get_y(), 1, side, 1));
            scene->add(std::make_shared<VLightning>(level, get_x(), get_y(), first ? 2 : 0, side, 0));
            set_x(get_x() + 32 * side);
            first = false;
        }
    }
    scene->remove(self<rovurivo::Entity>());
}

// By name: created from (level, x, y); it lays its lightning out when it joins a scene.
void VLightningBuff::registerClass(dynamic::Registry& registry) {
    registry.klass<VLightningBuff>("graphics.effects.VLightningBuff")
        .extends("entities.BendEntity")
        // Arguments of the wrong kind are refused, naming the argument (a null level fails as a
        // missing object).
        .constructor<std::shared_ptr<entities::CartesianEntity>, double, double>()
        .staticReadonly("MAX_STEPS", &VLightningBuff::MAX_STEPS)
        .method("added", &VLightningBuff::added);
}

}  // namespace graphics::effects
