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
#include "dynamic/Registry.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/Object.hpp"
#include "rovurivo/math/Projection.hpp"
#include "rovurivo/math/Rectangle.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace rovurivo {
namespace graphics::atlas {
class IAtlasRegion;
class TileAtlas;
}  // namespace graphics::atlas
}  // namespace rovurivo

namespace dynamic {
class Registry;
}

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

// Argument i as a T, its default when it is missing or null; a value of another kind (a text
// for a number, a number for a text) fails naming the argument and fn.
template <class T>
T optionalArg(Args a, std::size_t i, T otherwise, const std::string& fn) {
    return dynamic::arg(a, i).isNull() ? otherwise : dynamic::detail::convertArg<T>(a, i, fn);
}
// Argument i as a T; null stands for T's empty value (0, the empty text, no object).
template <class T>
T requiredArg(Args a, std::size_t i, const std::string& fn) {
    return dynamic::detail::convertArg<T>(a, i, fn);
}

// A value given inside an argument (an element of a list, a field of a record) as a number;
// null counts as 0. Fails "<fn>: <what>: expected Float (or Int), got <kind>" for another kind.
double numberIn(const Dynamic& v, const char* fn, const std::string& what);
std::int32_t intIn(const Dynamic& v, const char* fn, const std::string& what);

// Points and rectangles as anonymous records {x, y} and {x, y, width, height}; any object
// with those fields is read as one.
Dynamic pointRecord(const math::Vector2& p);
math::Vector2 pointOf(const Dynamic& d);
// The same for a point given to fn: its faults (null, no object, a coordinate that is no
// number) are named "<fn>: <what>: ...".
math::Vector2 pointIn(const Dynamic& d, const char* fn, const std::string& what);
Dynamic rectRecord(const math::Rectangle& r);
std::shared_ptr<math::Rectangle> rectOrNull(const Dynamic& d);

// Live views of a point or a rectangle that the engine keeps (ZAZ.point, ZAZ.rect, ...):
// reading and writing their members reach the engine's own value, so `ZAZ.point.x = 50`
// moves ZAZ.point. A view keeps the value's owner alive while it is held. Registered as
// "rovurivo.math.Vector2" (x, y) and "rovurivo.math.Rectangle" (x, y, width, height and the
// edges left, right, top, bottom).
class PointView : public dynamic::Object {
public:
    PointView(std::shared_ptr<const void> owner, math::Vector2& point) : _owner(std::move(owner)), point(point) {}
    static void registerClass(dynamic::Registry& registry);

private:
    std::shared_ptr<const void> _owner;

public:
    math::Vector2& point;
};

class RectView : public dynamic::Object {
public:
    explicit RectView(std::shared_ptr<math::Rectangle> rect) : rect(std::move(rect)) {}
    static void registerClass(dynamic::Registry& registry);
    std::shared_ptr<math::Rectangle> rect;
};

// An interval along an axis by name, "rovurivo.math.Projection" (min, max, overlaps,
// getOverlap, toString): one made by name holds its own; the polygons' class-wide scratch
// intervals are read as views of the engine's own, which every projection overwrites.
class ProjectionView : public dynamic::Object {
private:
    math::Projection _own;

public:
    ProjectionView() : projection(_own) {}
    explicit ProjectionView(math::Projection& p) : projection(p) {}
    static void registerClass(dynamic::Registry& registry);
    math::Projection& projection;
};

// A view of a point that lives as long as the program (a static), or null for no rectangle.
Dynamic pointView(math::Vector2& point);
Dynamic rectView(const std::shared_ptr<math::Rectangle>& rect);

// Frame lists as arrays of Int; null reads as no frames. An element that is not a number fails
// naming fn and the element.
std::vector<std::int32_t> framesOf(const Dynamic& v, const char* fn);
Dynamic framesRecord(const std::vector<std::int32_t>& frames);

// A picture source given by name: an asset id, a region, a tile atlas (its tile 0) or a list
// of asset ids or of atlas regions (one picture at several resolutions); null for none.
std::shared_ptr<graphics::atlas::IAtlasRegion> regionOf(const Dynamic& v, const char* fn);
// A sprite sheet given by name: an asset id or a tile atlas.
std::shared_ptr<graphics::atlas::TileAtlas> tilesOf(const Dynamic& v, const char* fn);

}  // namespace rovurivo::byname
