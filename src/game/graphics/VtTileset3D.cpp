// The four atlas slots of a bent tilemap: made from atlases or their names, read and set, and
// their members by name.

#include "game/graphics/VtTileset3D.hpp"
#include "dynamic/Registry.hpp"

#include <stdexcept>

#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"

namespace graphics {

// A set made here always has slots, unlike a default-constructed one. A given array is shared, not
// copied.
VtTileset3D VtTileset3D::_new(std::shared_ptr<Slots> v) {
    VtTileset3D t;
    t._slots = v ? std::move(v) : std::make_shared<Slots>();
    return t;
}

// Paths fill the slots from 0 upwards: two paths fill slots 0 and 1 and leave 2 and 3 null. A null
// or empty list gives four empty slots, not a null set.
VtTileset3D VtTileset3D::fromStrings(const std::vector<std::string>* paths) {
    auto slots = std::make_shared<Slots>();
    if (paths) {
        // Checked before the loop, so a list that is too long loads nothing and p stays within the
        // array.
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

// The null test comes first, so a null set fails even for an index out of range. The range test
// must precede the cast, which would turn -1 into a huge index.
VtTileset3D::AtlasPtr VtTileset3D::get(std::int32_t k) const {
    if (!_slots) throw std::runtime_error("Null Object Reference");
    if (k < 0 || k >= TILES) return nullptr;
    return (*_slots)[static_cast<std::size_t>(k)];
}

// The result is v even when the index was out of range, so it does not tell whether anything was
// stored.
VtTileset3D::AtlasPtr VtTileset3D::set(std::int32_t k, AtlasPtr v) {
    if (!_slots) throw std::runtime_error("Null Object Reference");
    if (k >= 0 && k < TILES) (*_slots)[static_cast<std::size_t>(k)] = v;
    return v;
}

// A null set becomes a null value instead of a view. Otherwise each call makes a new view, so two
// views of one set are separate objects over the same slots.
dynamic::Dynamic Tileset3DView::of(const VtTileset3D& set) {
    return set.isNull() ? dynamic::Dynamic() : dynamic::Dynamic(std::make_shared<Tileset3DView>(set));
}

// The reference points into the view held by v, so it must not outlive that view; the callers
// below use or copy it at once.
const VtTileset3D& Tileset3DView::setOf(const dynamic::Dynamic& v) {
    auto view = v.asObject<Tileset3DView>();
    if (!view) throw std::invalid_argument("not a tile set");
    return view->set;
}

// The four operations, as statics taking the set first, and get and set on a set too.
void VtTileset3D::registerClass(dynamic::Registry& registry) {
    using dynamic::Dynamic;
    using Atlas = std::shared_ptr<rovurivo::graphics::atlas::Atlas>;
    registry.klass<Tileset3DView>("graphics.VtTileset3D")
        .method("get", [](Tileset3DView& v, std::int32_t k) { return v.set.get(k); })
        .method("set", [](Tileset3DView& v, std::int32_t k, const Atlas& a) { return v.set.set(k, a); })
        .staticMethod("_new", [](dynamic::Args) { return Tileset3DView::of(_new()); })
        .staticMethod("fromStrings", [](const Dynamic& paths) {
            // Null is handled before the conversion to a list and takes the null-pointer path of
            // fromStrings, giving four empty slots.
            if (paths.isNull()) return Tileset3DView::of(fromStrings(nullptr));
            const auto list = dynamic::Convert<std::vector<std::string>>::from(paths);
            return Tileset3DView::of(fromStrings(&list));
        })
        .staticMethod("get", [](const Dynamic& set, std::int32_t k) { return Tileset3DView::setOf(set).get(k); })
        .staticMethod("set", [](const Dynamic& set, std::int32_t k, const Atlas& a) {
            // setOf returns a const set and set is not const, so a copy is written through. The
            // copy shares the slots, so the write reaches the caller's set.
            VtTileset3D s = Tileset3DView::setOf(set);
            return s.set(k, a);
        })
        .staticReadonly("FOREGROUND", &FOREGROUND)
        .staticReadonly("BACKGROUND", &BACKGROUND)
        .staticReadonly("FOREGROUND_EDGE", &FOREGROUND_EDGE)
        .staticReadonly("DISPLACED_EARTH", &DISPLACED_EARTH)
        .staticReadonly("TILES", &TILES);
}

}  // namespace graphics
