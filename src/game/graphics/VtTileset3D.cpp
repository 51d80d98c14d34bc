#include "game/graphics/VtTileset3D.hpp"

#include <stdexcept>

#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"

namespace graphics {

VtTileset3D VtTileset3D::_new(std::shared_ptr<Slots> v) {
    VtTileset3D t;
    t._slots = v ? std::move(v) : std::make_shared<Slots>();
    return t;
}

VtTileset3D VtTileset3D::fromStrings(const std::vector<std::string>* paths) {
    auto slots = std::make_shared<Slots>();
    if (paths) {
        if (paths->size() > slots->size()) {
            throw std::runtime_error("VtTileset3D.fromStrings : a tile set has 4 slots, " +
                                     std::to_string(paths->size()) + " paths given");
        }
        for (std::size_t p = 0; p < paths->size(); ++p) {
            auto data = rovurivo::assets::AssetCache::global->getAtlasData((*paths)[p], false);
            (*slots)[p] = std::make_shared<rovurivo::graphics::atlas::Atlas>(data);
        }
    }
    return _new(std::move(slots));
}

VtTileset3D::AtlasPtr VtTileset3D::get(std::int32_t k) const {
    if (!_slots) throw std::runtime_error("Null Object Reference");
    if (k < 0 || k >= TILES) return nullptr;
    return (*_slots)[static_cast<std::size_t>(k)];
}

VtTileset3D::AtlasPtr VtTileset3D::set(std::int32_t k, AtlasPtr v) {
    if (!_slots) throw std::runtime_error("Null Object Reference");
    if (k >= 0 && k < TILES) (*_slots)[static_cast<std::size_t>(k)] = v;
    return v;
}

}  // namespace graphics
