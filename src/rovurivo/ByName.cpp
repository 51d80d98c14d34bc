// The records by which points, rectangles, frame lists and picture sources cross the by-name
// boundary, and their registration.

#include "rovurivo/ByName.hpp"

#include "dynamic/Access.hpp"
#include "dynamic/Convert.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ImageType.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/IAtlasRegion.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"

namespace rovurivo::byname {

using dynamic::arg;

// Converts between dynamic values and the engine's own types, and registers the views that scripts
// use. Readers check the kind of what they are given and throw dynamic::Error when it does not
// fit; several take the callee's name so that the message can say which call failed. Records are
// copies of the numbers at that moment, while PointView, RectView and ProjectionView refer to a
// live value and write through to it. Picture sources of several kinds are brought down to one
// atlas region or tile atlas.
dynamic::Array& arrayArg(Args a, std::size_t i, const char* fn) {
    auto arr = arg(a, i).asArray();
    if (!arr) throw dynamic::Error(std::string(fn) + ": argument " + std::to_string(i + 1) + " is not an array");
    return *arr;
}

double number(Args a, std::size_t i, double otherwise) {
    const Dynamic& v = arg(a, i);
    // Only null selects the default: an explicit 0 is a value and is kept.
    return v.isNull() ? otherwise : v.toFloat();
}

bool flag(Args a, std::size_t i, bool otherwise) {
    const Dynamic& v = arg(a, i);
    // An explicit false is likewise kept, even where the default is true.
    return v.isNull() ? otherwise : v.toBool();
}

double numberIn(const Dynamic& v, const char* fn, const std::string& what) {
    // The conversion's own message cannot say where the value came from, so the error is caught
    // and thrown again with the callee and the place in front, its original text kept at the end.
    try {
        return dynamic::Convert<double>::from(v);
    } catch (const dynamic::Error& e) {
        throw dynamic::Error(std::string(fn) + ": " + what + ": " + e.what());
    }
}

std::int32_t intIn(const Dynamic& v, const char* fn, const std::string& what) {
    try {
        return dynamic::Convert<std::int32_t>::from(v);
    } catch (const dynamic::Error& e) {
        throw dynamic::Error(std::string(fn) + ": " + what + ": " + e.what());
    }
}

math::Vector2 pointIn(const Dynamic& d, const char* fn, const std::string& what) {
    // Wraps pointOf rather than repeating its checks, so a rule changed there holds here too and
    // only the message gains its prefix.
    try {
        return pointOf(d);
    } catch (const dynamic::Error& e) {
        throw dynamic::Error(std::string(fn) + ": " + what + ": " + e.what());
    }
}

Dynamic pointRecord(const math::Vector2& p) { return Dynamic::record({{"x", Dynamic(p.x)}, {"y", Dynamic(p.y)}}); }

math::Vector2 pointOf(const Dynamic& d) {
    // A null point is an error, whereas rectOrNull takes null as no rectangle.
    if (d.isNull()) throw dynamic::Error("a point is null");
    // Any object with the fields will do; a number or a text has none and is no point at (0, 0).
    if (!d.isObject() && !d.isRecord()) throw dynamic::Error("a point must be an object with x and y, not " + d.toString());
    // A coordinate of another kind (a text) is refused, not read as NaN.
    const auto coordinate = [&](const char* name) {
        const Dynamic v = dynamic::get(d, name);
        // Null and booleans pass this check along with numbers and are left to toFloat.
        if (!(v.isNull() || v.isBool() || v.isNumber()))
            throw dynamic::Error(std::string("a point's ") + name + " must be a number, not " + v.toString());
        return v.toFloat();
    };
    // x is read before y, so a point with both coordinates wrong fails naming x.
    const double x = coordinate("x");
    return math::Vector2{x, coordinate("y")};
}

Dynamic rectRecord(const math::Rectangle& r) {
    // Writing to this record does not reach r; rectView is the form that does.
    return Dynamic::record({{"x", Dynamic(r.x)}, {"y", Dynamic(r.y)}, {"width", Dynamic(r.width)},
                            {"height", Dynamic(r.height)}});
}

std::shared_ptr<math::Rectangle> rectOrNull(const Dynamic& d) {
    if (d.isNull()) return nullptr;
    if (!d.isObject() && !d.isRecord())
        throw dynamic::Error("a rectangle must be an object with x, y, width and height, not " + d.toString());
    // Builds a new rectangle from the values read now, so later changes to the source object are
    // not followed.
    return std::make_shared<math::Rectangle>(dynamic::get(d, "x").toFloat(), dynamic::get(d, "y").toFloat(),
                                             dynamic::get(d, "width").toFloat(), dynamic::get(d, "height").toFloat());
}

// The null owner means nothing here keeps the point alive: the view holds a bare reference, so the
// point must outlive every copy of the view.
Dynamic pointView(math::Vector2& point) { return Dynamic(std::make_shared<PointView>(nullptr, point)); }

Dynamic rectView(const std::shared_ptr<math::Rectangle>& rect) {
    // The view shares ownership of the rectangle, so unlike pointView it needs no promise about
    // lifetime. No rectangle becomes a null value, not a view of nothing.
    return rect ? Dynamic(std::make_shared<RectView>(rect)) : Dynamic();
}

void PointView::registerClass(dynamic::Registry& registry) {
    // The setters assign through the view's reference, which is how a script's write reaches the
    // engine's own point.
    registry.klass<PointView>("rovurivo.math.Vector2")
        .property("x", [](PointView& v) { return v.point.x; }, [](PointView& v, double x) { v.point.x = x; })
        .property("y", [](PointView& v) { return v.point.y; }, [](PointView& v, double y) { v.point.y = y; });
}

void ProjectionView::registerClass(dynamic::Registry& registry) {
    // Fetches the other interval for the two methods below. They capture this helper by value
    // because they are kept in the registry after this function has returned.
    const auto other = [](Args a, const char* fn) -> math::Projection& {
        return objectArg<ProjectionView>(a, 0, fn, "a projection").projection;
    };
    // The factory ignores its arguments. A view made this way refers to its own interval, and one
    // made from C++ to an engine interval; the members below go through the same reference and
    // need not know which.
    registry.klass<ProjectionView>("rovurivo.math.Projection")
        .factory([](Args) { return std::make_shared<ProjectionView>(); })
        .property("max", [](ProjectionView& v) { return v.projection.max; },
                  [](ProjectionView& v, double x) { v.projection.max = x; })
        .property("min", [](ProjectionView& v) { return v.projection.min; },
                  [](ProjectionView& v, double x) { v.projection.min = x; })
        .method("overlaps", [other](ProjectionView& v, Args a) -> Dynamic {
            return Dynamic(v.projection.overlaps(other(a, "Projection.overlaps")));
        })
        .method("getOverlap", [other](ProjectionView& v, Args a) -> Dynamic {
            return Dynamic(v.projection.getOverlap(other(a, "Projection.getOverlap")));
        })
        .method("toString", [](ProjectionView& v) { return v.projection.toString(); });
}

void RectView::registerClass(dynamic::Registry& registry) {
    // Position and size are plain fields of the rectangle, but the four edges go through its get_
    // and set_ functions, so what moving an edge does is decided by the rectangle and not here.
    registry.klass<RectView>("rovurivo.math.Rectangle")
        .property("x", [](RectView& v) { return v.rect->x; }, [](RectView& v, double x) { v.rect->x = x; })
        .property("y", [](RectView& v) { return v.rect->y; }, [](RectView& v, double y) { v.rect->y = y; })
        .property("width", [](RectView& v) { return v.rect->width; }, [](RectView& v, double w) { v.rect->width = w; })
        .property("height", [](RectView& v) { return v.rect->height; },
                  [](RectView& v, double h) { v.rect->height = h; })
        .property("left", [](RectView& v) { return v.rect->get_left(); }, [](RectView& v, double e) { v.rect->set_left(e); })
        .property("right", [](RectView& v) { return v.rect->get_right(); },
                  [](RectView& v, double e) { v.rect->set_right(e); })
        .property("top", [](RectView& v) { return v.rect->get_top(); }, [](RectView& v, double e) { v.rect->set_top(e); })
        .property("bottom", [](RectView& v) { return v.rect->get_bottom(); },
                  [](RectView& v, double e) { v.rect->set_bottom(e); })
        .method("setTo", [](RectView& v, double x, double y, double w, double h) { v.rect->setTo(x, y, w, h); })
        .method("isEmpty", [](RectView& v) { return v.rect->isEmpty(); });
}

std::vector<std::int32_t> framesOf(const Dynamic& v, const char* fn) {
    std::vector<std::int32_t> frames;
    if (v.isNull()) return frames;
    std::vector<Dynamic> items;
    // listItems both tests for a list and fills items; a single number is therefore refused, not
    // taken as a list of one.
    if (!dynamic::listItems(v, items)) throw dynamic::Error(std::string(fn) + ": the frames are not a list");
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Elements are counted from 1 in the message: a fault in items[2] is reported as frame 3.
        // One bad element fails the whole list, so no partial result is returned.
        if (!items[i].isNumber())
            throw dynamic::Error(std::string(fn) + ": frame " + std::to_string(i + 1) + " of the list is not a number");
        frames.push_back(items[i].toInt());
    }
    return frames;
}

Dynamic framesRecord(const std::vector<std::int32_t>& frames) {
    std::vector<Dynamic> items;
    for (auto f : frames) items.emplace_back(f);
    return Dynamic::array(std::move(items));
}

std::shared_ptr<graphics::atlas::IAtlasRegion> regionOf(const Dynamic& v, const char* fn) {
    if (v.isNull()) return nullptr;
    // The single forms are tried in turn before the list: an asset id, then a ready region, which
    // is returned as it is, then a tile atlas.
    if (v.isString()) return ImageType(v.toString()).region();
    if (auto r = v.asObject<graphics::atlas::IAtlasRegion>()) return r;
    if (auto t = v.asObject<graphics::atlas::TileAtlas>()) return ImageType(t).region();
    // A list of asset ids, or of atlas regions: one picture at several resolutions.
    std::vector<Dynamic> items;
    if (dynamic::listItems(v, items)) {
        // The first element decides how the whole list is read. If it is a text, all the others
        // must be texts; if not, all must be atlas regions. A mixed list fails in either branch.
        // The test for an empty list guards items[0], and an empty list goes on to the id branch
        // with no ids.
        if (!items.empty() && !items[0].isString()) {
            std::vector<SourceAtlasRegion> regions;
            for (const auto& item : items) {
                // Asks for AtlasRegion itself, which is narrower than the IAtlasRegion accepted as
                // a single source above.
                auto region = item.asObject<graphics::atlas::AtlasRegion>();
                if (!region) throw dynamic::Error(std::string(fn) + ": a picture list holds asset ids or atlas regions only");
                regions.push_back(std::move(region));
            }
            return ImageType(regions).region();
        }
        std::vector<std::string> ids;
        for (const auto& item : items) {
            if (!item.isString()) throw dynamic::Error(std::string(fn) + ": a picture list holds asset ids or atlas regions only");
            ids.push_back(item.toString());
        }
        return ImageType(ids).region();
    }
    throw dynamic::Error(std::string(fn) + ": the source is not a picture");
}

std::shared_ptr<graphics::atlas::TileAtlas> tilesOf(const Dynamic& v, const char* fn) {
    // Null has no branch of its own here, where regionOf answers it with no picture.
    if (v.isString()) return TileType(v.toString()).atlas();
    if (auto t = v.asObject<graphics::atlas::TileAtlas>()) return t;
    throw dynamic::Error(std::string(fn) + ": the source is not a sprite sheet");
}

}  // namespace rovurivo::byname
