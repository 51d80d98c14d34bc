// The sprite pack: one sprite map per strip description, switching animations, and its members
// by name.

#include "game/graphics/SpritePack.hpp"

#include "dynamic/Registry.hpp"

#include <cmath>
#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/Spritemap.hpp"

namespace graphics {

SpritePack::SpritePack(const std::vector<Description>& arr) {
    auto& cache = *rovurivo::assets::AssetCache::global;
    for (const Description& item : arr) {
        auto measure = rovurivo::graphics::Image::create(cache.getAtlasRegion(item.mapFile, false));
        const std::int32_t stripHeight = measure->get_height();
        const std::int32_t stripWidth = measure->get_width();
        auto sprite = rovurivo::graphics::Spritemap::create(cache.getTileAtlas(item.mapFile, false), item.frameWidth,
                                                            stripHeight);
        std::vector<std::int32_t> frames;
        const std::int32_t n = item.frameWidth > 0
                                   ? num::floor(static_cast<double>(stripWidth) / item.frameWidth)
                                   : 0;
        for (std::int32_t i = 0; i < n; ++i) frames.push_back(i);
        sprite->add("main", frames, 0, item.looped.value_or(true));
        spritemaps[item.name] = Entry{sprite, item.origin};
    }
}

const SpritePack::Entry& SpritePack::current() const {
    auto it = spritemaps.find(currentAnim);
    if (it == spritemaps.end()) throw std::runtime_error("Null Object Reference");
    return it->second;
}

std::shared_ptr<rovurivo::graphics::Image> SpritePack::set(const std::string& name) {
    const bool reset = currentAnim != name;
    currentAnim = name;
    const Entry& e = current();
    gfx = e.sprite;
    gfx->originX = e.origin.x;
    gfx->originY = e.origin.y;
    if (reset) e.sprite->restart();
    e.sprite->play("main");
    return gfx;
}

void SpritePack::setRate(double rate) { current().sprite->rate = rate; }

bool SpritePack::complete() const { return current().sprite->complete; }

// By name: the animations by name (read only), the current one and its graphic, and the
// three operations.
void SpritePack::registerClass(dynamic::Registry& registry) {
    using dynamic::Dynamic;
    registry.klass<SpritePack>("graphics.SpritePack")
        .property("spritemaps", [](SpritePack& p) {
            auto out = Dynamic::record();
            for (const auto& [name, entry] : p.spritemaps) dynamic::set(out, name, Dynamic(entry.sprite));
            return out;
        })
        // The name of an animation of the pack: its owner's steps use that animation at every
        // frame, so a name the pack does not have is refused here instead of failing them.
        .property("currentAnim", [](SpritePack& p) { return p.currentAnim; },
                  [](SpritePack& p, const std::string& v) {
                      if (p.spritemaps.find(v) == p.spritemaps.end())
                          throw std::invalid_argument("the pack has no animation \"" + v + "\"");
                      p.currentAnim = v;
                  })
        .field("gfx", &SpritePack::gfx, dynamic::nullOnMismatch)
        .method("set", &SpritePack::set)
        .method("setRate", &SpritePack::setRate)
        .method("complete", &SpritePack::complete);
}

}  // namespace graphics
