// The explosion: plays once and removes itself; its members by name.

#include "game/graphics/effects/Explosion.hpp"

#include <stdexcept>

#include "game/graphics/SpritePack.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "dynamic/Registry.hpp"
#include "game/entities/CartesianEntity.hpp"

namespace graphics::effects {

Explosion::Explosion(const std::shared_ptr<entities::CartesianEntity>& l, double x, double y, ExplosionType et)
    : BendEntity(l, x, y) {
    _class = "graphics.effects.Explosion";
    if (et == ExplosionType::Small) {
        sprite = std::make_shared<SpritePack>(std::vector<SpritePack::Description>{
            {"main", "graphics/effects/smallexplosion.png", 32, {16, 16}, false}});
        sprite->set("main");
        sprite->setRate(0.6);
    } else {
        sprite = std::make_shared<SpritePack>(std::vector<SpritePack::Description>{
            {"main", "graphics/effects/bigexplosion.png", 96, {48, 48}, false}});
        sprite->set("main");
        sprite->setRate(0.3);
    }
    set_gfx(sprite->gfx);
}

std::shared_ptr<Explosion> Explosion::create(const std::shared_ptr<entities::CartesianEntity>& l, double x, double y,
                                             ExplosionType et) {
    auto e = std::make_shared<Explosion>(l, x, y, et);
    e->set_layer(LAYER);
    return e;
}

void Explosion::update() {
    BendEntity::update();
    if (sprite->complete() && get_scene()) get_scene()->remove(self<rovurivo::Entity>());
}


// By name: created from its constructor's arguments; the kinds are looked up by name.
void Explosion::registerClass(dynamic::Registry& r) {
    using dynamic::Args;
    r.enumType<ExplosionType>("graphics.effects.ExplosionType").value("Big").value("Small");
    r.klass<Explosion>("graphics.effects.Explosion")
        .extends("entities.BendEntity")
        // Arguments of the wrong kind are refused, naming the argument (a null level fails as a
        // missing object).
        .factory([](Args a) {
            const std::string callee = "new graphics.effects.Explosion";
            return Explosion::create(
                dynamic::detail::convertArg<std::shared_ptr<entities::CartesianEntity>>(a, 0, callee),
                dynamic::detail::convertArg<double>(a, 1, callee), dynamic::detail::convertArg<double>(a, 2, callee),
                dynamic::detail::convertArg<ExplosionType>(a, 3, callee));
        })
        .staticReadonly("LAYER", &Explosion::LAYER)
        // The animation each update asks whether it has played: replaced, never taken away.
        .property("sprite", [](Explosion& e) { return e.sprite; },
                  [](Explosion& e, std::shared_ptr<SpritePack> v) {
                      if (!v) throw std::invalid_argument("it must not be null");
                      e.sprite = std::move(v);
                  })
        .method("update", &Explosion::update);
}

}  // namespace graphics::effects
