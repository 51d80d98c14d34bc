#pragma once
// Small conversions shared by the engine classes' registrations (each class registers its
// by-name members in its own source file): argument checks that name the callee, and the
// records by which points, rectangles, frame lists and picture sources cross the by-name
// boundary.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Function.hpp"
#include "rovurivo/math/Rectangle.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace rovurivo {
namespace graphics::atlas {
class IAtlasRegion;
class TileAtlas;
}  // namespace graphics::atlas
}  // namespace rovurivo

namespace rovurivo::byname {

using dynamic::Args;
using dynamic::Dynamic;

// Argument i as an object of T; fails "<fn>: argument <i+1> is not <kind>" when it is not.
template <class T>
std::shared_ptr<T> objectRef(Args a, std::size_t i, const char* fn, const char* kind) {
    auto p = dynamic::arg(a, i).asObject<T>();
    if (!p) throw dynamic::Error(std::string(fn) + ": argument " + std::to_string(i + 1) + " is not " + kind);
    return p;
}
template <class T>
T& objectArg(Args a, std::size_t i, const char* fn, const char* kind) {
    return *objectRef<T>(a, i, fn, kind);
}

// Argument i as an array; fails "<fn>: argument <i+1> is not an array" otherwise.
dynamic::Array& arrayArg(Args a, std::size_t i, const char* fn);

// A number or flag argument with its default when it is missing or null.
double number(Args a, std::size_t i, double otherwise);
bool flag(Args a, std::size_t i, bool otherwise);

// Points and rectangles as anonymous records {x, y} and {x, y, width, height}; any object
// with those fields is read as one.
Dynamic pointRecord(const math::Vector2& p);
math::Vector2 pointOf(const Dynamic& d);
Dynamic rectRecord(const math::Rectangle& r);
std::shared_ptr<math::Rectangle> rectOrNull(const Dynamic& d);

// Frame lists as arrays of Int; null reads as no frames.
std::vector<std::int32_t> framesOf(const Dynamic& v, const char* fn);
Dynamic framesRecord(const std::vector<std::int32_t>& frames);

// A picture source given by name: an asset id, a region, a tile atlas (its tile 0) or a list
// of asset ids; null for none.
std::shared_ptr<graphics::atlas::IAtlasRegion> regionOf(const Dynamic& v, const char* fn);
// A sprite sheet given by name: an asset id or a tile atlas.
std::shared_ptr<graphics::atlas::TileAtlas> tilesOf(const Dynamic& v, const char* fn);

}  // namespace rovurivo::byname
