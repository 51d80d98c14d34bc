// The masks answer by name: creation with the operations' defaults, box properties through
// their setters, tile access, grids from lists, polygons from point records, projections and
// tile kinds; values of the wrong kind inside an argument are refused naming the member.
#include <array>

#include "Fixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/masks/Polygon.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/hardware/TextureBox.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "rovurivo/masks/Pixelmask.hpp"
#include "rovurivo/masks/SlopedGrid.hpp"
#include "support/ByNameTable.hpp"
#include "support/ErrorOf.hpp"

using namespace rovurivo;
using dynamic::Dynamic;

namespace maskstest {
namespace {

// Reaches the engine only through strings: registers the engine's classes in the global registry,
// then lets each test create, read, write and call them by name. SetUp runs before each test while
// the registry is global, so registration is repeated when several tests share a process and has
// to tolerate that. The base SetUp goes first, so the engine state is fresh by then.
class ByName : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        registerEngineClasses(dynamic::Registry::global());
    }
};

TEST_F(ByName, GridsAndBoxes) {
    const Dynamic g = dynamic::create("rovurivo.masks.Grid", {Dynamic(96), Dynamic(64), Dynamic(32), Dynamic(32)});
    auto grid = g.asObject<masks::Grid>();
    ASSERT_TRUE(grid);
    // The omitted third argument makes the dynamic call fill in the operation's own default, just
    // as a C++ caller would get it.
    dynamic::call(g, "setTile", {Dynamic(1), Dynamic(1)});  // solid by default
    EXPECT_TRUE(grid->getTileXY(1, 1));
    EXPECT_TRUE(dynamic::call(g, "getTile", {Dynamic(1), Dynamic(1)}).toBool());
    EXPECT_EQ(dynamic::get(g, "columns").toInt(), 3);
    // The list holds one row of one cell, so just tile (0, 0) is written. Tile (1, 1), set above,
    // survives, which the saved text below relies on.
    dynamic::call(g, "loadFrom2DArray", {Dynamic::array({Dynamic::array({Dynamic(1)})})});
    EXPECT_TRUE(grid->getTileXY(0, 0));
    // Here the outer list holds a number where a row belongs. The refusal must leave the tiles
    // alone: the text saved next still shows the two solid ones, in 96 / 32 = 3 columns and 64 /
    // 32 = 2 rows.
    EXPECT_THROW(dynamic::call(g, "loadFrom2DArray", {Dynamic::array({Dynamic(1)})}), dynamic::Error);
    EXPECT_EQ(dynamic::call(g, "saveToString", {}).toString(), "true,false,false\nfalse,true,false");
    // The grid's own constructor rejects a zero size, so the test asks just for some
    // std::exception and not for dynamic::Error.
    EXPECT_THROW(dynamic::create("rovurivo.masks.Grid", {Dynamic(0), Dynamic(64), Dynamic(32), Dynamic(32)}),
                 std::exception);

    const Dynamic box = dynamic::create("rovurivo.masks.Hitbox", {});
    auto e = entityAt(0, 0, box.asObject<Mask>());
    // The entity copies its size from its mask when the mask's setter runs. A by-name write that
    // went straight to the field would leave the entity at its old width.
    dynamic::set(box, "width", Dynamic(16));
    EXPECT_EQ(e->width, 16);  // through the setter
    EXPECT_EQ(dynamic::get(box, "height").toInt(), 1);
    EXPECT_EQ(dynamic::get(box, "_class").toString(), "rovurivo.masks.Hitbox");

    const Dynamic c = dynamic::create("rovurivo.masks.Circle", {Dynamic(3)});
    // With radius 3, writing 7 stores a centre offset of 7, and reading gives 7 - 3 = 4. A read
    // after a write is therefore not expected to return the same number.
    dynamic::set(c, "x", Dynamic(7));
    EXPECT_EQ(dynamic::get(c, "x").toInt(), 4);  // written as the centre offset, read as the corner
    EXPECT_EQ(dynamic::get(c, "radius").toInt(), 3);
}

TEST_F(ByName, PolygonsAndDecomposition) {
    // Builds a new record on each call, so no two points share identity; the check on shared
    // records at the end of this test needs that.
    auto pt = [](double x, double y) {
        auto r = Dynamic::record();
        dynamic::set(r, "x", Dynamic(x));
        dynamic::set(r, "y", Dynamic(y));
        return r;
    };
    const Dynamic square = Dynamic::array({pt(0, 0), pt(10, 0), pt(10, 10), pt(0, 10)});
    const Dynamic poly = dynamic::create("rovurivo.masks.Polygon", {square});
    EXPECT_EQ(dynamic::get(poly, "maxX").toInt(), 10);
    dynamic::set(poly, "angle", Dynamic(90.0));
    EXPECT_EQ(dynamic::get(poly, "angle").toFloat(), 90);
    // A static operation is called on the class value itself, where an instance would otherwise
    // stand.
    const Dynamic made = dynamic::call(Dynamic(dynamic::Registry::global().findClass("rovurivo.masks.Polygon")),
                                       "createPolygon", {Dynamic(4), Dynamic(10.0)});
    EXPECT_EQ(testsupport::itemsOf(dynamic::get(made, "points")).size(), 4u);
    // The points read are the polygon's own: a change is stored through its setter, which keeps
    // a polygon of at least three points; its axes are read only.
    auto* shape = poly.asObject<masks::Polygon>().get();
    // The size is read from the C++ polygon through the lambda, so a change made to the list by
    // name is compared with what the polygon really stores. The four points must be back
    // afterwards, since the pops below count down from four.
    testsupport::checkLiveList(poly, "rovurivo.masks.Polygon", "points", pt(5, 12), Dynamic(),
                               [&] { return shape->_points.size(); });
    EXPECT_EQ(shape->_points.size(), 4u);
    const Dynamic points = dynamic::get(poly, "points");
    // The first pop goes from four points to three, the fewest allowed. The second would leave
    // two, so it is refused and the stored count stays at three.
    dynamic::call(points, "pop", {});
    EXPECT_NE(testsupport::errorOf([&] { dynamic::call(points, "pop", {}); }).find("Cannot write \"points\" of rovurivo.masks.Polygon"),
              std::string::npos);
    EXPECT_EQ(shape->_points.size(), 3u);
    testsupport::checkReadOnlyList(poly, "rovurivo.masks.Polygon", "_axes");

    // An L-shaped outline whose one inward corner is (1, 1). A single cut there is enough, hence
    // exactly two convex pieces.
    const Dynamic L = Dynamic::array({pt(0, 2), pt(1, 2), pt(1, 1), pt(2, 1), pt(2, 0), pt(0, 0)});
    const Dynamic mc(dynamic::Registry::global().findClass("rovurivo.math.MakeConvex"));
    auto pieces = dynamic::call(mc, "run", {L}).asArray();
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->size(), 2u);
    // The pieces hold the caller's own point records.
    const Dynamic firstOfSecond = (*(*pieces)[1].asArray())[0];
    dynamic::set(firstOfSecond, "x", Dynamic(42.0));
    EXPECT_EQ(dynamic::get((*L.asArray())[0], "x").toFloat(), 42);
}

// Wraps a registered class as a value, for calling its static operations or handing it to a script
// as a variable.
const Dynamic classValue(const char* name) { return Dynamic(dynamic::Registry::global().findClass(name)); }

// A script's value of the wrong kind inside an argument (a list's element, a record's field) is
// refused naming the operation, the place and the script's line, and changes nothing.
TEST_F(ByName, WrongKindsInsideArgumentsNameTheMemberAndTheLine) {
    // Both grids are 2 by 2 tiles and serve all the cases, so a change let through by any refused
    // call would still be visible after the loop.
    const Dynamic g = dynamic::create("rovurivo.masks.Grid", {Dynamic(64), Dynamic(64), Dynamic(32), Dynamic(32)});
    const Dynamic s = dynamic::create("rovurivo.masks.SlopedGrid", {Dynamic(64), Dynamic(64), Dynamic(32), Dynamic(32)});
    // Each case pairs a script with its whole error text, except for the file and line prefix,
    // which the loop adds.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"g.loadFrom2DArray([[1, 'x']])", "Grid.loadFrom2DArray: row 0, column 1: expected Int, got String"},
        {"Polygon.createFromArray([0, 0, 10, 'a', 5, 5])", "Polygon.createFromArray: value 3: expected Float, got String"},
        {"new rovurivo.masks.Polygon([{x: 0, y: 0}, {x: 'a', y: 0}, {x: 5, y: 5}])",
         "new rovurivo.masks.Polygon: point 1: a point's x must be a number, not a"},
        {"Polygon.fromPoints([{x: 0, y: 0}, {x: 1, y: 0}, {x: 1, y: 1}], 7)",
         "Polygon.fromPoints: the origin: a point must be an object with x and y, not 7"},
        {"MakeConvex.run([{x: 0, y: 0}, null])", "MakeConvex.run: point 1: a point is null"},
        {"Point._new('a', 2)", "Point._new: argument 1: expected Float, got String"},
        {"Point.addR({x: 1, y: 2}, 5)", "Point.addR: argument 2: a point must be an object with x and y, not 5"},
        {"s.setTile(1, 1, 'x')", "SlopedGrid.setTile: the kind: expected Int, got String"},
        {"s.setRect(0, 0, 2, 2, [4])", "SlopedGrid.setRect: the kind: expected Int, got Array"},
        {"s.collidePointInSlope(0, 0, 5, 5, 5)", "SlopedGrid.collidePointInSlope: argument 5 is not a tile"},
        {"s.collidePointInSlope(0, 0, 5, 5, {type: 2, slope: 'up'})",
         "SlopedGrid.collidePointInSlope: the tile's slope: expected Float, got String"},
        {"g.project(null, {})", "Mask.project: the axis: a point is null"},
        {"g.project({x: 'a', y: 0}, {})", "Mask.project: the axis: a point's x must be a number, not a"},
        {"g.project({x: 1, y: 0}, 5)", "Mask.project: argument 2 is not a projection"},
        {"g.squareProjection({x: 3, y: 1}, 5)", "Grid.squareProjection: argument 2 is not a point"},
        {"new rovurivo.masks.Masklist('abc')", "new rovurivo.masks.Masklist: the masks are not an array"},
        {"new rovurivo.masks.Masklist([]).add(5)", "Masklist.add: argument 1 is not a mask"},
        {"new rovurivo.masks.Masklist([]).remove('g')", "Masklist.remove: argument 1 is not a mask"},
        {"new rovurivo.masks.Pixelmask('any', 'a')", "new rovurivo.masks.Pixelmask: argument 2: expected Int, got String"},
        {"new rovurivo.masks.Pixelmask(5)", "new rovurivo.masks.Pixelmask: the source is neither a texture nor an asset id"},
        {"new rovurivo.math.Projection().overlaps(5)", "Projection.overlaps: argument 1 is not a projection"},
    };
    for (const auto& c : cases) {
        // A new interpreter for each case keeps variables and any state left by a thrown error out
        // of the next one.
        hscript::Interp interp;
        interp.variables->set("g", g);
        interp.variables->set("s", s);
        interp.variables->set("Polygon", classValue("rovurivo.masks.Polygon"));
        interp.variables->set("MakeConvex", classValue("rovurivo.math.MakeConvex"));
        interp.variables->set("Point", classValue("rovurivo.math._MakeConvex.Point_Impl_"));
        EXPECT_EQ(testsupport::errorOf([&] { interp.execute(hscript::Parser().parse(std::string("\n") + c.line + ";", "hook.hx")); }),
                  std::string("hook.hx:2: ") + c.error);
    }
    // The first case offers a valid 1 at column 0 before the bad 'x' at column 1. Tile (0, 0) is
    // still empty here, so a load has to check its cells before it stores any.
    EXPECT_EQ(dynamic::call(g, "saveToString", {}).toString(), "false,false\nfalse,false");
    // Tile (1, 1) is the target of the refused setTile and also lies inside the refused setRect,
    // so one look covers both.
    EXPECT_EQ(dynamic::get(dynamic::call(s, "getTile", {Dynamic(1), Dynamic(1)}), "type").toInt(), 0);
}

// The interval along an axis, the polygons' class-wide scratch intervals, the grid's square
// projection and the sloped tile kinds, by name.
TEST_F(ByName, ProjectionsSquareProjectionAndTileKinds) {
    const Dynamic a = dynamic::create("rovurivo.math.Projection", {});
    EXPECT_EQ(dynamic::call(a, "toString", {}).toString(), "[ 0, 0 ]");
    const Dynamic b = dynamic::create("rovurivo.math.Projection", {});
    // Both intervals are the single point 0, and they overlap: touching ends count.
    EXPECT_TRUE(dynamic::call(a, "overlaps", {b}).toBool());
    dynamic::set(a, "max", Dynamic(2));
    dynamic::set(b, "min", Dynamic(1));
    dynamic::set(b, "max", Dynamic(3));
    // With a from 0 to 2 and b from 1 to 3, the answer is the distance from a's min to b's max, 3
    // - 0 = 3. The stretch they share is only 1 long.
    EXPECT_EQ(dynamic::call(a, "getOverlap", {b}).toFloat(), 3);
    // Now b starts at 2.5, past a's end at 2. The test is asked both ways because the gap lies on
    // a different side for each caller.
    dynamic::set(b, "min", Dynamic(2.5));
    EXPECT_FALSE(dynamic::call(a, "overlaps", {b}).toBool());
    EXPECT_FALSE(dynamic::call(b, "overlaps", {a}).toBool());

    // The default triangle runs from x 0 to 150; its box took the scratch intervals last.
    const Dynamic polygonClass = classValue("rovurivo.masks.Polygon");
    const Dynamic triangle = dynamic::call(polygonClass, "createPolygon", {});
    // The scratch intervals belong to the class, and later work on polygons may overwrite them, so
    // they are read straight after the triangle is made.
    EXPECT_EQ(dynamic::call(dynamic::get(polygonClass, "firstProj"), "toString", {}).toString(), "[ 0, 150 ]");
    // An equilateral triangle 150 wide along x has a half side of 150 / 1.7320508 = 86.6025 along
    // y; 100 + 86.6025 gives the expected end.
    EXPECT_NEAR(dynamic::get(dynamic::get(polygonClass, "secondProj"), "max").toFloat(), 186.6025, 1e-4);
    // On the axis (-1, 0) a point's place is its x negated, so 0 to 150 becomes -150 to 0. The
    // call overwrites the limits that a held before.
    dynamic::call(triangle, "project", {Dynamic::record({{"x", Dynamic(-1)}, {"y", Dynamic(0)}}), a});
    EXPECT_EQ(dynamic::call(a, "toString", {}).toString(), "[ -150, 0 ]");
    EXPECT_NE(testsupport::errorOf([&] { dynamic::call(polygonClass, "createPolygon", {Dynamic(100000000)}); })
                  .find("Polygon.createPolygon: 100000000 sides are more than a polygon may have (16384)"),
              std::string::npos);

    const Dynamic g = dynamic::create("rovurivo.masks.Grid", {Dynamic(64), Dynamic(64), Dynamic(32), Dynamic(32)});
    // The element type is deduced from the first entry, which is why that one is spelled
    // std::array with doubles; the bare lists then convert to it.
    for (auto [x, y, px, py] : {std::array{3.0, 1.0, 1.0, 3.0}, {1, 3, 1, 3}, {2, 2, 2, 2}}) {
        const Dynamic point = Dynamic::record({{"x", Dynamic(0)}, {"y", Dynamic(0)}});
        // The result comes back through the record passed in, so a by-name call has to write both
        // fields to the caller's object. The smaller part of the axis ends up in x: (3, 1) gives
        // (1, 3), while (1, 3) stays as it is.
        dynamic::call(g, "squareProjection", {Dynamic::record({{"x", Dynamic(x)}, {"y", Dynamic(y)}}), point});
        EXPECT_EQ(dynamic::get(point, "x").toFloat(), px);
        EXPECT_EQ(dynamic::get(point, "y").toFloat(), py);
    }

    const Dynamic kinds = classValue("rovurivo.masks.SlopedTileKind");
    // A name's position is its expected value, so the order of this list matters.
    const char* names[] = {"Empty", "Solid", "FilledAbove", "FilledBelow", "TriangleTopLeft", "TriangleTopRight",
                           "TriangleBottomLeft", "TriangleBottomRight"};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(dynamic::get(kinds, names[k]).toInt(), k) << names[k];
    const Dynamic s = dynamic::create("rovurivo.masks.SlopedGrid", {Dynamic(64), Dynamic(64), Dynamic(32), Dynamic(32)});
    // The triangle kinds are shorthands: kind 7 is stored as kind 3, FilledBelow, with a slope and
    // offset of its own, and the two 5s passed here are ignored. Slope -1 from offset 32 runs from
    // the tile's bottom left corner to its top right, leaving the bottom right half filled.
    dynamic::call(s, "setTile", {Dynamic(1), Dynamic(1), dynamic::get(kinds, "TriangleBottomRight"), Dynamic(5), Dynamic(5)});
    const Dynamic tile = dynamic::call(s, "getTile", {Dynamic(1), Dynamic(1)});
    EXPECT_EQ(dynamic::get(tile, "type").toInt(), 3);
    EXPECT_EQ(dynamic::get(tile, "slope").toFloat(), -1);
    EXPECT_EQ(dynamic::get(tile, "yOffset").toFloat(), 32);
}

// A pixel mask made by name from a texture, and its bitmap read and replaced through `data`.
TEST_F(ByName, PixelmasksFromTexturesAndTheirData) {
    using graphics::hardware::TextureBox;
    auto eight = platform::display::BitmapData::create(8, 6, true, 0x01FFFFFF);
    const Dynamic pm = dynamic::create("rovurivo.masks.Pixelmask", {TextureBox::wrap(eight), Dynamic(2), Dynamic(3)});
    auto mask = pm.asObject<masks::Pixelmask>();
    ASSERT_TRUE(mask);
    // Pointer equality: the mask keeps the very bitmap that was wrapped, not a copy.
    EXPECT_EQ(mask->_data, eight);
    auto e = entityAt(0, 0, mask);
    EXPECT_EQ(e->width, 8);
    EXPECT_EQ(e->originX, -2);
    EXPECT_EQ(dynamic::get(pm, "data").asObject<TextureBox>()->texture, eight);
    // Replacing the bitmap must also refresh the entity's box, from 8 by 6 to 5 by 7.
    dynamic::set(pm, "data", TextureBox::wrap(platform::display::BitmapData::create(5, 7, true, 0)));
    EXPECT_EQ(e->width, 5);
    EXPECT_EQ(e->height, 7);
    EXPECT_EQ(testsupport::errorOf([&] { dynamic::set(pm, "data", Dynamic(5)); }),
              "Cannot write \"data\" of rovurivo.masks.Pixelmask: not a texture");
    EXPECT_EQ(e->width, 5);
    // Null is accepted where the number 5 was refused: it clears the bitmap, and the entity's
    // width drops to 0.
    dynamic::set(pm, "data", Dynamic());
    EXPECT_EQ(e->width, 0);
    EXPECT_TRUE(dynamic::get(pm, "data").isNull());
}

// A plain mask is refused before the list changes: the list goes on taking box masks.
TEST_F(ByName, AListRefusesAPlainMaskAndStaysWhole) {
    auto list = std::make_shared<masks::Masklist>();
    auto e = entityAt(0, 0, list);
    auto plain = std::make_shared<Mask>();
    // The cast has to fail before the list or the mask is touched; otherwise the list would count
    // a mask it cannot use, or the mask would keep a link to a list that refused it.
    EXPECT_EQ(testsupport::errorOf([&] { list->add(plain); }), "Invalid Cast");
    EXPECT_EQ(list->get_count(), 0);
    EXPECT_EQ(plain->list, nullptr);
    EXPECT_EQ(plain->get_parent(), nullptr);
    // The list's bounds come from this box alone, so the entity is 10 wide with its origin at -30.
    // A leftover from the refused mask would show up here.
    list->add(std::make_shared<masks::Hitbox>(10, 10, 30, 5));
    EXPECT_EQ(list->get_count(), 1);
    EXPECT_EQ(e->width, 10);
    EXPECT_EQ(e->originX, -30);
}

// A script's polygon takes a step for each pair of axes it compares: one of the most sides
// ends on a behaviour script's step budget at once; a small one is made.
TEST_F(ByName, AScriptsPolygonCountsItsAxisComparisons) {
    hscript::Interp interp;
    // Two million steps leave ample room for 64 axes, which form at most 64 * 63 / 2 = 2016 pairs.
    // For 16384 axes the same sum is about 134 million.
    interp.setStepBudget(2'000'000);
    interp.variables->set("Polygon", classValue("rovurivo.masks.Polygon"));
    EXPECT_EQ(interp.execute(hscript::Parser().parse("var p = Polygon.createPolygon(64); p.points.length;", "hook.hx")).toInt(), 64);
    const std::string error = testsupport::errorOf(
        [&] { interp.execute(hscript::Parser().parse("\nPolygon.createPolygon(16384);", "hook.hx")); });
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix.
    EXPECT_EQ(error.rfind("hook.hx:2:", 0), 0u) << error;
    EXPECT_NE(error.find("step"), std::string::npos) << error;

    // Cutting an outline takes a step for each vertex each pass tests: a circle of 20 000
    // points in the other winding, cut into a fan of triangles one pass at a time, ends on the
    // budget instead of working for seconds.
    interp.variables->set("MakeConvex", classValue("rovurivo.math.MakeConvex"));
    interp.variables->set("Math", Dynamic(hscript::mathClass()));
    const std::string cut = testsupport::errorOf([&] {
        interp.execute(hscript::Parser().parse(
            "var pts = [];\nfor (i in 0...20000) pts.push({x: Math.cos(i / 20000 * 6.28318), y: Math.sin(i / 20000 * 6.28318)});\n"
            "MakeConvex.run(pts);",
            "hook.hx"));
    });
    EXPECT_EQ(cut.rfind("hook.hx:3:", 0), 0u) << cut;
    EXPECT_NE(cut.find("step"), std::string::npos) << cut;
}

}  // namespace
}  // namespace maskstest
