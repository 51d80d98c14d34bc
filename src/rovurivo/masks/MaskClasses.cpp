/*
 * Registers the mask classes and the convex decomposition's operations with the dynamic registry,
 * so that scripts can create and call them by name. registerMaskClasses is the entry point and
 * runs one function per family, with a base class registered ahead of the classes here that extend
 * it. Many bindings receive a positional argument list: the small helpers convert the values and
 * fill in defaults, the C++ method runs, and its result is wrapped in a Dynamic. Points, tiles and
 * rectangles cross as newly made records, so editing one in a script does not alter the mask it
 * came from.
 */
#include "rovurivo/masks/MaskClasses.hpp"

#include <string>

#include "dynamic/Registry.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/masks/Circle.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/Imagemask.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "rovurivo/masks/Pixelmask.hpp"
#include "rovurivo/masks/Polygon.hpp"
#include "rovurivo/masks/SlopedGrid.hpp"
#include "rovurivo/math/MakeConvex.hpp"

namespace rovurivo::masks {

using dynamic::Args;
using dynamic::arg;
using dynamic::Dynamic;

namespace {

// Arguments by position; a missing or null one takes the operation's default.
std::int32_t intArg(Args a, std::size_t i, std::int32_t def) { return arg(a, i).isNull() ? def : arg(a, i).toInt(); }
// A given 0 is kept; only null takes the default.
double floatArg(Args a, std::size_t i, double def) { return arg(a, i).isNull() ? def : arg(a, i).toFloat(); }
// An explicit false is not null, so it is kept even where the default is true, as with the tile
// setters.
bool boolArg(Args a, std::size_t i, bool def) { return arg(a, i).isNull() ? def : arg(a, i).toBool(); }
// The default is turned into a std::string, so it must be a real C string and not a null pointer.
std::string stringArg(Args a, std::size_t i, const char* def) {
    return arg(a, i).isNull() ? std::string(def) : arg(a, i).toString();
}

// The index counts from 0 but the message counts from 1, so index 0 is reported as argument 1;
// `kind` is worded with its article to finish the sentence. The local pointer ends with this
// function, so the returned reference relies on the argument list to keep the object alive and
// should be used only during the call.
template <class T>
T& objectArg(Args a, std::size_t i, const char* fn, const char* kind) {
    auto p = arg(a, i).asObject<T>();
    if (!p) throw dynamic::Error(std::string(fn) + ": argument " + std::to_string(i + 1) + " is not " + kind);
    return *p;
}

// Copies the two coordinates into a new record, which has no tie to the vector.
Dynamic pointRecord(const math::Vector2& v) {
    auto r = Dynamic::record();
    dynamic::set(r, "x", Dynamic(v.x));
    dynamic::set(r, "y", Dynamic(v.y));
    return r;
}

// Null is refused before its fields are read, so a missing point raises an error instead of
// passing for a position.
math::Vector2 pointOf(const Dynamic& d) {
    if (d.isNull()) throw dynamic::Error("a point is null");
    return math::Vector2{dynamic::get(d, "x").toFloat(), dynamic::get(d, "y").toFloat()};
}

// Gives one point per element in the same order, so an index into the result is also an index into
// the script's array; MakeConvex.run depends on that. An empty array gives an empty list, and a
// null element raises through pointOf.
Polygon::Points pointsOf(const Dynamic& d, const char* fn) {
    auto arr = d.asArray();
    if (!arr) throw dynamic::Error(std::string(fn) + ": the points are not an array");
    Polygon::Points pts;
    for (const auto& v : *arr) pts.push_back(pointOf(v));
    return pts;
}

// Builds a new array of new records on each call, so two reads of the same property give separate
// arrays.
Dynamic pointsArray(const Polygon::Points& pts) {
    std::vector<Dynamic> items;
    for (const auto& p : pts) items.push_back(pointRecord(p));
    return Dynamic::array(std::move(items));
}

// The field names must match those that collidePointInSlope reads back, so that a tile obtained
// from a grid can be passed to it.
Dynamic tileRecord(const SlopedTile& t) {
    auto r = Dynamic::record();
    dynamic::set(r, "type", Dynamic(t.type));
    dynamic::set(r, "slope", Dynamic(t.slope));
    dynamic::set(r, "yOffset", Dynamic(t.yOffset));
    return r;
}

// Width and height are passed as sizes, not as the right and bottom edges.
Dynamic rectRecord(const math::Rectangle& rc) {
    auto r = Dynamic::record();
    dynamic::set(r, "x", Dynamic(rc.x));
    dynamic::set(r, "y", Dynamic(rc.y));
    dynamic::set(r, "width", Dynamic(rc.width));
    dynamic::set(r, "height", Dynamic(rc.height));
    return r;
}

// Scripts get two routes to the box. The underscored fields are written directly and notify
// nobody; x, y, width and height go through the setters, which refresh the holding list or the
// entity when the value changes. The set_ methods do the same as the properties but also return
// the stored value.
void registerHitbox(dynamic::Registry& r) {
    r.klass<Hitbox>("rovurivo.masks.Hitbox")
        .extends("rovurivo.Mask")
        .factory([](Args a) {
            // The defaults repeat those of the C++ constructor: no arguments give a 1 x 1 box at
            // (0, 0), and a lone 5 gives one 5 wide and 1 high.
            return std::make_shared<Hitbox>(intArg(a, 0, 1), intArg(a, 1, 1), intArg(a, 2, 0), intArg(a, 3, 0));
        })
        .field("_width", &Hitbox::_width)
        .field("_height", &Hitbox::_height)
        .field("_x", &Hitbox::_x)
        .field("_y", &Hitbox::_y)
        .property("x", [](Hitbox& h) { return h.get_x(); }, [](Hitbox& h, std::int32_t v) { h.set_x(v); })
        .property("y", [](Hitbox& h) { return h.get_y(); }, [](Hitbox& h, std::int32_t v) { h.set_y(v); })
        .property("width", &Hitbox::get_width, [](Hitbox& h, std::int32_t v) { h.set_width(v); })
        .property("height", &Hitbox::get_height, [](Hitbox& h, std::int32_t v) { h.set_height(v); })
        .method("collideHitbox", [](Hitbox& h, Args a) -> Dynamic {
            // An argument that is not a box mask raises an error instead of counting as no
            // collision.
            return Dynamic(h.collideHitbox(objectArg<Hitbox>(a, 0, "Hitbox.collideHitbox", "a box mask")));
        })
        .method("get_x", [](Hitbox& h) { return h.get_x(); })
        .method("get_y", [](Hitbox& h) { return h.get_y(); })
        .method("get_width", &Hitbox::get_width)
        .method("get_height", &Hitbox::get_height)
        .method("set_x", [](Hitbox& h, std::int32_t v) { return h.set_x(v); })
        .method("set_y", [](Hitbox& h, std::int32_t v) { return h.set_y(v); })
        .method("set_width", [](Hitbox& h, std::int32_t v) { return h.set_width(v); })
        .method("set_height", [](Hitbox& h, std::int32_t v) { return h.set_height(v); });
}

// The count is offered for reading only, under both names, so a script changes it by adding and
// removing masks.
void registerMasklist(dynamic::Registry& r) {
    r.klass<Masklist>("rovurivo.masks.Masklist")
        .extends("rovurivo.masks.Hitbox")
        .factory([](Args a) {
            std::vector<std::shared_ptr<Mask>> masks;
            // A first argument that is missing or not an array gives an empty list without an
            // error.
            if (auto arr = arg(a, 0).asArray())
                for (const auto& v : *arr) {
                    // Elements are checked while they are collected, before the list exists, so
                    // one bad element means that no list is built.
                    auto m = v.asObject<Mask>();
                    if (!m) throw dynamic::Error("new rovurivo.masks.Masklist: an element is not a mask");
                    masks.push_back(m);
                }
            return std::make_shared<Masklist>(masks);
        })
        .property("count", &Masklist::get_count)
        .readonlyField("_count", &Masklist::_count)
        .method("add", [](Masklist& l, Args a) -> Dynamic { return Dynamic(l.add(arg(a, 0).asObject<Mask>())); })
        .method("remove", [](Masklist& l, Args a) -> Dynamic { return Dynamic(l.remove(arg(a, 0).asObject<Mask>())); })
        .method("removeAt", [](Masklist& l, Args a) -> Dynamic {
            // Without an index this asks for the removal at 0.
            l.removeAt(intArg(a, 0, 0));
            return {};
        })
        .method("removeAll", &Masklist::removeAll)
        .method("getMask", [](Masklist& l, Args a) -> Dynamic { return Dynamic(l.getMask(intArg(a, 0, 0))); })
        .method("get_count", &Masklist::get_count);
}

// The tile size and the column and row counts have no setter here, so a script chooses them only
// when it creates the grid. usePositions is an ordinary writable field.
void registerGrid(dynamic::Registry& r) {
    r.klass<Grid>("rovurivo.masks.Grid")
        .extends("rovurivo.masks.Hitbox")
        .factory([](Args a) {
            // All six arguments fall back to 0 and are passed on in order; any check of the sizes
            // is left to the constructor.
            return std::make_shared<Grid>(intArg(a, 0, 0), intArg(a, 1, 0), intArg(a, 2, 0), intArg(a, 3, 0),
                                          intArg(a, 4, 0), intArg(a, 5, 0));
        })
        .field("usePositions", &Grid::usePositions)
        .property("tileWidth", &Grid::get_tileWidth)
        .property("tileHeight", &Grid::get_tileHeight)
        .readonlyField("columns", &Grid::columns)
        .readonlyField("rows", &Grid::rows)
        .method("getTile", [](Grid& g, Args a) -> Dynamic { return Dynamic(g.getTile(intArg(a, 0, 0), intArg(a, 1, 0))); })
        .method("getTileXY",
                [](Grid& g, Args a) -> Dynamic { return Dynamic(g.getTileXY(intArg(a, 0, 0), intArg(a, 1, 0))); })
        .method("setTile", [](Grid& g, Args a) -> Dynamic {
            // The flag defaults to true, so setTile(2, 3) sets the tile and setTile(2, 3, false)
            // passes false for it.
            g.setTile(intArg(a, 0, 0), intArg(a, 1, 0), boolArg(a, 2, true));
            return {};
        })
        .method("setTileXY", [](Grid& g, Args a) -> Dynamic {
            // Takes the same arguments and default as setTile; only the method that interprets the
            // two positions differs.
            g.setTileXY(intArg(a, 0, 0), intArg(a, 1, 0), boolArg(a, 2, true));
            return {};
        })
        .method("clearTile", [](Grid& g, Args a) -> Dynamic {
            g.clearTile(intArg(a, 0, 0), intArg(a, 1, 0));
            return {};
        })
        .method("checkTile",
                [](Grid& g, Args a) -> Dynamic { return Dynamic(g.checkTile(intArg(a, 0, 0), intArg(a, 1, 0))); })
        .method("setRect", [](Grid& g, Args a) -> Dynamic {
            // Width and height default to 1, not 0, so setRect(4, 5) covers a single tile. The
            // flag is the fifth argument, after the size.
            g.setRect(intArg(a, 0, 0), intArg(a, 1, 0), intArg(a, 2, 1), intArg(a, 3, 1), boolArg(a, 4, true));
            return {};
        })
        .method("clearRect", [](Grid& g, Args a) -> Dynamic {
            // Uses the same size defaults as setRect, so the same four arguments name the same
            // rectangle in both.
            g.clearRect(intArg(a, 0, 0), intArg(a, 1, 0), intArg(a, 2, 1), intArg(a, 3, 1));
            return {};
        })
        .method("loadFromString", [](Grid& g, Args a) -> Dynamic {
            // The type is tested first because toString would otherwise be applied to whatever was
            // passed, including null.
            if (!arg(a, 0).isString()) throw dynamic::Error("Grid.loadFromString: argument 1 is not a string");
            // The separators default to a comma and a line break, the same pair as in
            // saveToString, so text saved with the defaults is split with the defaults.
            g.loadFromString(arg(a, 0).toString(), stringArg(a, 1, ","), stringArg(a, 2, "\n"));
            return {};
        })
        .method("loadFrom2DArray", [](Grid& g, Args a) -> Dynamic {
            auto rows = arg(a, 0).asArray();
            if (!rows) throw dynamic::Error("Grid.loadFrom2DArray: argument 1 is not an array");
            // The whole array is converted before the grid is touched, so a row that is not an
            // array raises an error and leaves the tiles as they were.
            std::vector<std::vector<std::int32_t>> cells;
            for (const auto& row : *rows) {
                auto cols = row.asArray();
                if (!cols) throw dynamic::Error("Grid.loadFrom2DArray: a row is not an array");
                std::vector<std::int32_t> line;
                // The outer array holds rows and the inner ones hold columns. Rows may differ in
                // length; each is passed on as long as it came.
                for (const auto& v : *cols) line.push_back(v.toInt());
                cells.push_back(std::move(line));
            }
            g.loadFrom2DArray(cells);
            return {};
        })
        .method("saveToString", [](Grid& g, Args a) -> Dynamic {
            return Dynamic(g.saveToString(stringArg(a, 0, ","), stringArg(a, 1, "\n"), stringArg(a, 2, "true"),
                                          stringArg(a, 3, "false")));
        })
        .method("clone", [](Grid& g) { return g.clone(); })
        .method("collideGrid", [](Grid& g, Args a) -> Dynamic {
            // Calls the grid's own test directly, without going through the handler table that
            // picks a test by class name.
            return Dynamic(g.collideGrid(objectArg<Grid>(a, 0, "Grid.collideGrid", "a grid")));
        })
        .method("collidePixelmask", [](Grid& g, Args a) -> Dynamic {
            return Dynamic(g.collidePixelmask(objectArg<Pixelmask>(a, 0, "Grid.collidePixelmask", "a pixel mask")));
        })
        .method("get_tileWidth", &Grid::get_tileWidth)
        .method("get_tileHeight", &Grid::get_tileHeight);
}

// This class extends Hitbox and not Grid, so the tile methods are bound again here. Same names do
// not mean same arguments: the third argument of setTile is a tile type here, where Grid takes a
// flag.
void registerSlopedGrid(dynamic::Registry& r) {
    r.klass<SlopedGrid>("rovurivo.masks.SlopedGrid")
        .extends("rovurivo.masks.Hitbox")
        .factory([](Args a) {
            return std::make_shared<SlopedGrid>(intArg(a, 0, 0), intArg(a, 1, 0), intArg(a, 2, 0), intArg(a, 3, 0),
                                                intArg(a, 4, 0), intArg(a, 5, 0));
        })
        .field("usePositions", &SlopedGrid::usePositions)
        .property("tileWidth", &SlopedGrid::get_tileWidth)
        .property("tileHeight", &SlopedGrid::get_tileHeight)
        .readonlyField("columns", &SlopedGrid::columns)
        .readonlyField("rows", &SlopedGrid::rows)
        .staticProperty("_emptyTile", [] { return tileRecord(*SlopedGrid::_emptyTile()); })
        .method("checkTile", [](SlopedGrid& g, Args a) -> Dynamic {
            return Dynamic(g.checkTile(intArg(a, 0, 0), intArg(a, 1, 0)));
        })
        .method("getTile", [](SlopedGrid& g, Args a) -> Dynamic {
            // The tile is copied into a record, so a script that edits the record must call
            // setTile to change the grid.
            return tileRecord(*g.getTile(intArg(a, 0, 0), intArg(a, 1, 0)));
        })
        .method("setTile", [](SlopedGrid& g, Args a) -> Dynamic {
            // A missing type stays an empty optional instead of becoming 0, so the grid can tell
            // "no type given" from a type of 0.
            std::optional<std::int32_t> type;
            if (!arg(a, 2).isNull()) type = arg(a, 2).toInt();
            // Slope and offset default to 0, so a call may stop after the position or after the
            // type.
            g.setTile(intArg(a, 0, 0), intArg(a, 1, 0), type, floatArg(a, 3, 0), floatArg(a, 4, 0));
            return {};
        })
        .method("clearTile", [](SlopedGrid& g, Args a) -> Dynamic {
            g.clearTile(intArg(a, 0, 0), intArg(a, 1, 0));
            return {};
        })
        .method("setRect", [](SlopedGrid& g, Args a) -> Dynamic {
            // The type sits at index 4 here, after the rectangle's width and height, and is left
            // empty when missing, as in setTile.
            std::optional<std::int32_t> type;
            if (!arg(a, 4).isNull()) type = arg(a, 4).toInt();
            // setRect(1, 2) passes a 1 x 1 rectangle at (1, 2) with no type, slope 0 and offset 0.
            g.setRect(intArg(a, 0, 0), intArg(a, 1, 0), intArg(a, 2, 1), intArg(a, 3, 1), type, floatArg(a, 5, 0),
                      floatArg(a, 6, 0));
            return {};
        })
        .method("clearRect", [](SlopedGrid& g, Args a) -> Dynamic {
            g.clearRect(intArg(a, 0, 0), intArg(a, 1, 0), intArg(a, 2, 1), intArg(a, 3, 1));
            return {};
        })
        .method("collidePoint", [](SlopedGrid& g, double x, double y) { return g.collidePoint(x, y); })
        .method("collidePointInSlope", [](SlopedGrid& g, Args a) -> Dynamic {
            // The tile is the fifth argument and has no default; null is refused before its fields
            // are read.
            const Dynamic& t = arg(a, 4);
            if (t.isNull()) throw dynamic::Error("SlopedGrid.collidePointInSlope: argument 5 is null");
            // Makes a temporary tile from the record, so a script can test a slope that is in no
            // grid.
            const SlopedTile tile{dynamic::get(t, "type").toInt(), dynamic::get(t, "slope").toFloat(),
                                  dynamic::get(t, "yOffset").toFloat()};
            return Dynamic(g.collidePointInSlope(floatArg(a, 0, 0), floatArg(a, 1, 0), floatArg(a, 2, 0),
                                                 floatArg(a, 3, 0), tile));
        })
        .method("collideBox", [](SlopedGrid& g, double x, double y, double w, double h, double px, double py) {
            // This binding declares its six numbers as typed parameters, so none of the defaults
            // used by the argument helpers apply.
            return g.collideBox(x, y, w, h, px, py);
        })
        .method("get_tileWidth", &SlopedGrid::get_tileWidth)
        .method("get_tileHeight", &SlopedGrid::get_tileHeight);
}

// The radius can be changed only through set_radius, by property or by method. _radius and
// _squaredRadius are exposed for reading alone, so a script cannot set one without the other.
void registerCircle(dynamic::Registry& r) {
    r.klass<Circle>("rovurivo.masks.Circle")
        .extends("rovurivo.masks.Hitbox")
        .factory([](Args a) { return std::make_shared<Circle>(intArg(a, 0, 1), intArg(a, 1, 0), intArg(a, 2, 0)); })
        .property("radius", &Circle::get_radius, [](Circle& c, std::int32_t v) { c.set_radius(v); })
        .readonlyField("_radius", &Circle::_radius)
        .property("_squaredRadius", [](Circle& c) { return double(c._squaredRadius); })
        .method("get_radius", &Circle::get_radius)
        .method("set_radius", [](Circle& c, std::int32_t v) { return c.set_radius(v); })
        .method("collideCircle", [](Circle& c, Args a) -> Dynamic {
            // The collide bindings of this class each demand one exact kind of mask and name it in
            // the error; a circle is not tested against an arbitrary mask here.
            return Dynamic(c.collideCircle(objectArg<Circle>(a, 0, "Circle.collideCircle", "a circle")));
        })
        .method("collideGrid", [](Circle& c, Args a) -> Dynamic {
            return Dynamic(c.collideGrid(objectArg<Grid>(a, 0, "Circle.collideGrid", "a grid")));
        })
        .method("collideSlopedGrid", [](Circle& c, Args a) -> Dynamic {
            return Dynamic(c.collideSlopedGrid(objectArg<SlopedGrid>(a, 0, "Circle.collideSlopedGrid", "a sloped grid")));
        })
        .method("collideGridTile", [](Circle& c, double mx, double my, double hw, double hh, double tx, double ty) {
            // Takes plain numbers instead of a mask, so a script can test the circle against one
            // tile without a grid object.
            return c.collideGridTile(mx, my, hw, hh, tx, ty);
        });
}

void registerPixelmasks(dynamic::Registry& r) {
    r.klass<Pixelmask>("rovurivo.masks.Pixelmask")
        .extends("rovurivo.masks.Hitbox")
        .factory([](Args a) {
            // From a script the source has to be a string naming an asset; another kind of value
            // is refused before any mask is made.
            if (!arg(a, 0).isString()) throw dynamic::Error("new rovurivo.masks.Pixelmask: the source is not an asset id");
            // The second and third arguments are the offsets, 0 when missing.
            return std::make_shared<Pixelmask>(arg(a, 0).toString(), intArg(a, 1, 0), intArg(a, 2, 0));
        })
        .method("collidePixelmask", [](Pixelmask& p, Args a) -> Dynamic {
            return Dynamic(p.collidePixelmask(objectArg<Pixelmask>(a, 0, "Pixelmask.collidePixelmask", "a pixel mask")));
        });
    // Registered after Pixelmask in the same function because it names that class as its base.
    r.klass<Imagemask>("rovurivo.masks.Imagemask")
        .extends("rovurivo.masks.Pixelmask")
        .factory([](Args a) {
            // Null and objects of another type both end here with a dynamic::Error, so the
            // constructor receives a real image.
            auto img = arg(a, 0).asObject<graphics::Image>();
            if (!img) throw dynamic::Error("new rovurivo.masks.Imagemask: the source is not an image");
            // The mask shares the image and does not copy it. Later changes to the image's scale,
            // origin or angle reach the box and bitmap only when update runs again.
            return std::make_shared<Imagemask>(img);
        })
        .method("setSource", [](Imagemask& m, Args a) -> Dynamic {
            auto img = arg(a, 0).asObject<graphics::Image>();
            if (!img) throw dynamic::Error("Imagemask.setSource: argument 1 is not an image");
            // Lays the bitmap out again at once, so the new image's bounds must pass the same size
            // checks as in construction.
            m.setSource(img);
            return {};
        })
        .method("getBounds", [](Imagemask& m, Args) -> Dynamic { return rectRecord(m.getBounds()); });
}

// Reading points, origin or _axes gives copies, so moving a point takes three steps: read the
// array, change it, and assign it back, which goes through set_points. Assigning angle goes
// through set_angle, while _angle writes the field alone.
void registerPolygon(dynamic::Registry& r) {
    r.klass<Polygon>("rovurivo.masks.Polygon")
        .extends("rovurivo.masks.Hitbox")
        .factory([](Args a) {
            // A missing origin stays a null pointer, which lets the constructor tell it from an
            // origin given as (0, 0).
            std::shared_ptr<math::Vector2> origin;
            // The script's record is copied into a new vector, so later edits to the record do not
            // move the polygon's origin.
            if (!arg(a, 1).isNull()) origin = std::make_shared<math::Vector2>(pointOf(arg(a, 1)));
            return std::make_shared<Polygon>(pointsOf(arg(a, 0), "new rovurivo.masks.Polygon"), origin);
        })
        .staticReadonly("EPSILON", &Polygon::EPSILON)
        .staticProperty("vertical", [] { return pointRecord(Polygon::vertical); })
        .staticProperty("horizontal", [] { return pointRecord(Polygon::horizontal); })
        .staticMethod("createPolygon", [](Args a) -> Dynamic {
            // Called without arguments this passes 3, 100 and 0.
            return Dynamic(Polygon::createPolygon(intArg(a, 0, 3), floatArg(a, 1, 100), floatArg(a, 2, 0)));
        })
        .staticMethod("createFromArray", [](Args a) -> Dynamic {
            // Expects one flat array of numbers, unlike fromPoints, which expects an array of
            // point records.
            auto arr = arg(a, 0).asArray();
            if (!arr) throw dynamic::Error("Polygon.createFromArray: argument 1 is not an array");
            std::vector<double> values;
            for (const auto& v : *arr) values.push_back(v.toFloat());
            return Dynamic(Polygon::createFromArray(values));
        })
        .staticMethod("fromPoints", [](Args a) -> Dynamic {
            std::shared_ptr<math::Vector2> origin;
            // Handles the origin as the constructor binding does: null stays null, and a record is
            // copied.
            if (!arg(a, 1).isNull()) origin = std::make_shared<math::Vector2>(pointOf(arg(a, 1)));
            return Dynamic(Polygon::fromPoints(pointsOf(arg(a, 0), "Polygon.fromPoints"), origin));
        })
        .property("angle", &Polygon::get_angle, [](Polygon& p, double v) { p.set_angle(v); })
        .property("points", [](Polygon& p) { return pointsArray(p._points); },
                  [](Polygon& p, const Dynamic& v) { p.set_points(pointsOf(v, "Polygon.points")); })
        .property("origin", [](Polygon& p) { return pointRecord(*p.origin); },
                  [](Polygon& p, const Dynamic& v) { *p.origin = pointOf(v); })
        .readonlyField("minX", &Polygon::minX)
        .readonlyField("minY", &Polygon::minY)
        .readonlyField("maxX", &Polygon::maxX)
        .readonlyField("maxY", &Polygon::maxY)
        .field("_angle", &Polygon::_angle)
        .property("_axes", [](Polygon& p) { return pointsArray(p._axes); })
        .method("rotate", [](Polygon& p, double d) { p.rotate(d); })
        .method("updateAxes", &Polygon::updateAxes)
        .method("generateAxes", &Polygon::generateAxes)
        .method("removeDuplicateAxes", &Polygon::removeDuplicateAxes)
        .method("get_angle", &Polygon::get_angle)
        .method("set_angle", [](Polygon& p, double v) { return p.set_angle(v); })
        .method("collidePolygon", [](Polygon& p, Args a) -> Dynamic {
            // The three collide bindings below pass the other mask directly to the matching test,
            // so the caller has to choose the one that fits its kind.
            return Dynamic(p.collidePolygon(objectArg<Polygon>(a, 0, "Polygon.collidePolygon", "a polygon")));
        })
        .method("collideCircle", [](Polygon& p, Args a) -> Dynamic {
            return Dynamic(p.collideCircle(objectArg<Circle>(a, 0, "Polygon.collideCircle", "a circle")));
        })
        .method("collideGrid", [](Polygon& p, Args a) -> Dynamic {
            return Dynamic(p.collideGrid(objectArg<Grid>(a, 0, "Polygon.collideGrid", "a grid")));
        });
}

// Works on plain point records and needs no mask. findInvalid returns indices into the caller's
// array, while run returns arrays of points.
void registerMakeConvex(dynamic::Registry& r) {
    r.statics("rovurivo.math.MakeConvex")
        .staticMethod("findInvalid", [](Args a) -> Dynamic {
            std::vector<Dynamic> out;
            for (auto i : math::MakeConvex::findInvalid(pointsOf(arg(a, 0), "MakeConvex.findInvalid")))
                out.push_back(Dynamic(i));
            return Dynamic::array(std::move(out));
        })
        .staticMethod("run", [](Args a) -> Dynamic {
            // The pieces hold the caller's own point records.
            auto arr = arg(a, 0).asArray();
            // The array itself is kept as well as the converted points: the points serve the
            // calculation, and the array supplies the records for the result.
            if (!arr) throw dynamic::Error("MakeConvex.run: argument 1 is not an array");
            const auto pts = pointsOf(arg(a, 0), "MakeConvex.run");
            std::vector<Dynamic> pieces;
            // Asks for indices instead of points so that the pieces can be filled with the
            // caller's records and not with equal copies.
            const auto cut = math::MakeConvex::runIndices(pts);
            // No cuts means one piece, and that piece is the caller's own array, not a copy. The
            // result is still an array of pieces, so callers need no special case.
            if (cut.empty()) return Dynamic::array({arg(a, 0)});
            for (const auto& piece : cut) {
                std::vector<Dynamic> items;
                // The index is valid for the array because pointsOf made one point per element in
                // order. A piece {0, 2, 3} takes the first, third and fourth records, and a record
                // may appear in more than one piece.
                for (std::size_t i : piece) items.push_back((*arr)[i]);
                pieces.push_back(Dynamic::array(std::move(items)));
            }
            return Dynamic::array(std::move(pieces));
        });
    // The decomposition's point operations, each giving a new point record.
    r.statics("rovurivo.math._MakeConvex.Point_Impl_")
        .staticMethod("_new", [](Args a) -> Dynamic { return pointRecord({floatArg(a, 0, 0), floatArg(a, 1, 0)}); })
        .staticMethod("fromStruct", [](Args a) -> Dynamic { return pointRecord(pointOf(arg(a, 0))); })
        .staticMethod("addR", [](Args a) -> Dynamic {
            // The operands are converted to vectors first, so neither input record is changed.
            const auto p = pointOf(arg(a, 0)), q = pointOf(arg(a, 1));
            return pointRecord({p.x + q.x, p.y + q.y});
        })
        .staticMethod("negR", [](Args a) -> Dynamic {
            const auto p = pointOf(arg(a, 0));
            return pointRecord({-p.x, -p.y});
        })
        .staticMethod("subR", [](Args a) -> Dynamic {
            // Adds the negated second point, which makes it addR applied to negR: (5, 1) and (2,
            // 3) give (3, -2).
            const auto p = pointOf(arg(a, 0)), q = pointOf(arg(a, 1));
            return pointRecord({p.x + -q.x, p.y + -q.y});
        })
        .staticMethod("orthoR", [](Args a) -> Dynamic {
            // A quarter turn that keeps the length: (3, 4) becomes (4, -3), and their dot product
            // is 12 - 12 = 0.
            const auto p = pointOf(arg(a, 0));
            return pointRecord({p.y, -p.x});
        })
        .staticMethod("dot", [](Args a) -> Dynamic {
            // Returns a number and not a record; it is 0 when the two are perpendicular.
            const auto p = pointOf(arg(a, 0)), q = pointOf(arg(a, 1));
            return Dynamic(p.x * q.x + p.y * q.y);
        });
}

}  // namespace

// Hitbox comes first because the other mask classes here name it as their base or reach it through
// Pixelmask. A new class belongs after the one it extends.
void registerMaskClasses(dynamic::Registry& registry) {
    registerHitbox(registry);
    registerMasklist(registry);
    registerGrid(registry);
    registerSlopedGrid(registry);
    registerCircle(registry);
    registerPixelmasks(registry);
    registerPolygon(registry);
    registerMakeConvex(registry);
}

}  // namespace rovurivo::masks
