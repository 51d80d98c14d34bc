#pragma once
// The four atlas slots a bent tilemap draws its tiles with. A thin value wrapper around a
// shared four-slot array: copies share the slots, so a tile layer that received the set sees
// slots filled after the hand-over.

#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics::atlas {
class Atlas;
}

namespace graphics {

class VtTileset3D {
public:
    // By name the set is reached as a Tileset3DView (below), which shares the set's slots.
    static void registerClass(dynamic::Registry& registry);
    using AtlasPtr = std::shared_ptr<rovurivo::graphics::atlas::Atlas>;
    using Slots = std::array<AtlasPtr, 4>;

    static constexpr std::int32_t FOREGROUND = 0;
    static constexpr std::int32_t BACKGROUND = 1;
    static constexpr std::int32_t FOREGROUND_EDGE = 2;
    static constexpr std::int32_t DISPLACED_EARTH = 3;
    static constexpr std::int32_t TILES = 4;

    // A null set (no slots); get and set on it fail with "Null Object Reference".
    VtTileset3D() = default;

    // Wraps v; a new array of four empty slots when v is null.
    static VtTileset3D _new(std::shared_ptr<Slots> v = nullptr);
    // Slot p holds a new atlas over the global cache's picture of the p-th path. Fails for
    // more than four paths, naming the count.
    static VtTileset3D fromStrings(const std::vector<std::string>* paths);

    // The atlas in slot k; null for an empty slot or an index outside 0 .. 3.
    AtlasPtr get(std::int32_t k) const;
    // Stores v in slot k and returns it; an index outside 0 .. 3 stores nothing.
    AtlasPtr set(std::int32_t k, AtlasPtr v);
    AtlasPtr operator[](std::int32_t k) const { return get(k); }

    bool isNull() const { return !_slots; }
    const std::shared_ptr<Slots>& slots() const { return _slots; }

private:
    std::shared_ptr<Slots> _slots;
};

// A tile set by name ("graphics.VtTileset3D"): it shares the set's slots, so a slot written
// through it is the set's.
class Tileset3DView : public dynamic::Object {
public:
    explicit Tileset3DView(VtTileset3D set) : set(std::move(set)) {}
    static dynamic::Dynamic of(const VtTileset3D& set);
    // The set a by-name value names; fails for anything but a tile set.
    static const VtTileset3D& setOf(const dynamic::Dynamic& v);
    VtTileset3D set;
};

}  // namespace graphics
