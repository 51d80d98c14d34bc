// A lightning piece: random frame and flip, its drift, its fade and removal; members by name.

#include "game/graphics/effects/VLightning.hpp"
#include "dynamic/Registry.hpp"
#include "game/entities/CartesianEntity.hpp"

#include <stdexcept>
#include <string>

#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Spritemap.hpp"
#include "rovurivo/math/MathUtil.hpp"

namespace graphics::effects {

namespace {
const char* suffixOf(std::int32_t kind) {
    switch (kind) {
        case 0: return "white";
        case 1: return "";
        case 2: return "start";
        default: return "startside";
    }
}
}  // namespace

VLightning::VLightning(const std::shared_ptr<entities::CartesianEntity>& l, double x, double y, std::int32_t _kind,
                       std::int32_t _side, std::int32_t _yside)
    : BendEntity(l, x, y) {
    _class = "graphics.effects.VLightning";
    const std::string path = std::string("graphics/effects/vlightning") + suffixOf(_kind) + ".png";
    s = rovurivo::graphics::Spritemap::create(rovurivo::assets::AssetCache::global->getTileAtlas(path, false),
                                              _kind == 2 ? 80 : 32, 32);
    side = _side;
    kind = _kind;
    yside = _yside;
    set_gfx(s);
    s->set_alpha(0.5);
}

void VLightning::added() {
    s->scaleY = side;
    s->originX = kind == 2 ? 40 : 16;
    s->originY = 0;
}

void VLightning::update() {
    BendEntity::update();
    s->scaleX *= rovurivo::math::MathUtil::random() >= 0.5 ? -1 : 1;  // the general source
    s->randFrame();
    s->set_alpha(s->alpha - 0.075);
    set_y(get_y() + 2 * yside);
    if (s->alpha <= 0 && get_scene()) get_scene()->remove(self<rovurivo::Entity>());
}

// By name: created from (level, x, y, kind, side, yside); its picture and what it shows.
void VLightning::registerClass(dynamic::Registry& registry) {
    registry.klass<VLightning>("graphics.effects.VLightning")
        .extends("entities.BendEntity")
        // Arguments of the wrong kind are refused, naming the argument (a null level fails as a
        // missing object).
        .constructor<std::shared_ptr<entities::CartesianEntity>, double, double, std::int32_t, std::int32_t,
                     std::int32_t>()
        // The picture each update flips, turns to a random frame and fades: a sprite map,
        // replaced, never taken away.
        .property("s", [](VLightning& l) { return l.s; },
                  [](VLightning& l, const dynamic::Dynamic& v) {
                      auto s = v.asObject<rovurivo::graphics::Spritemap>();
                      if (!s) throw std::invalid_argument("not a sprite map");
                      l.s = std::move(s);
                  })
        .field("kind", &VLightning::kind)
        .field("side", &VLightning::side)
        .field("yside", &VLightning::yside)
        .method("added", &VLightning::added)
        .method("update", &VLightning::update);
}

}  // namespace graphics::effects
