// The masks answer by name: creation with the operations' defaults, box properties through
// their setters, tile access, grids from lists, polygons from point records.
#include "Fixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/masks/Polygon.hpp"
#include "support/ByNameTable.hpp"

using namespace rovurivo;
using dynamic::Dynamic;

namespace maskstest {
namespace {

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
    dynamic::call(g, "setTile", {Dynamic(1), Dynamic(1)});  // solid by default
    EXPECT_TRUE(grid->getTileXY(1, 1));
    EXPECT_TRUE(dynamic::call(g, "getTile", {Dynamic(1), Dynamic(1)}).toBool());
    EXPECT_EQ(dynamic::get(g, "columns").toInt(), 3);
    dynamic::call(g, "loadFrom2DArray", {Dynamic::array({Dynamic::array({Dynamic(1)})})});
    EXPECT_TRUE(grid->getTileXY(0, 0));
    EXPECT_THROW(dynamic::call(g, "loadFrom2DArray", {Dynamic::array({Dynamic(1)})}), dynamic::Error);
    EXPECT_EQ(dynamic::call(g, "saveToString", {}).toString(), "true,false,false\nfalse,true,false");
    EXPECT_THROW(dynamic::create("rovurivo.masks.Grid", {Dynamic(0), Dynamic(64), Dynamic(32), Dynamic(32)}),
                 std::exception);

    const Dynamic box = dynamic::create("rovurivo.masks.Hitbox", {});
    auto e = entityAt(0, 0, box.asObject<Mask>());
    dynamic::set(box, "width", Dynamic(16));
    EXPECT_EQ(e->width, 16);  // through the setter
    EXPECT_EQ(dynamic::get(box, "height").toInt(), 1);
    EXPECT_EQ(dynamic::get(box, "_class").toString(), "rovurivo.masks.Hitbox");

    const Dynamic c = dynamic::create("rovurivo.masks.Circle", {Dynamic(3)});
    dynamic::set(c, "x", Dynamic(7));
    EXPECT_EQ(dynamic::get(c, "x").toInt(), 4);  // written as the centre offset, read as the corner
    EXPECT_EQ(dynamic::get(c, "radius").toInt(), 3);
}

TEST_F(ByName, PolygonsAndDecomposition) {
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
    const Dynamic made = dynamic::call(Dynamic(dynamic::Registry::global().findClass("rovurivo.masks.Polygon")),
                                       "createPolygon", {Dynamic(4), Dynamic(10.0)});
    EXPECT_EQ(testsupport::itemsOf(dynamic::get(made, "points")).size(), 4u);
    // The points read are the polygon's own: a change is stored through its setter, which keeps
    // a polygon of at least three points; its axes are read only.
    auto* shape = poly.asObject<masks::Polygon>().get();
    testsupport::checkLiveList(poly, "rovurivo.masks.Polygon", "points", pt(5, 12), Dynamic(),
                               [&] { return shape->_points.size(); });
    EXPECT_EQ(shape->_points.size(), 4u);
    const Dynamic points = dynamic::get(poly, "points");
    dynamic::call(points, "pop", {});
    EXPECT_NE(testsupport::errorOf([&] { dynamic::call(points, "pop", {}); }).find("Cannot write \"points\" of rovurivo.masks.Polygon"),
              std::string::npos);
    EXPECT_EQ(shape->_points.size(), 3u);
    testsupport::checkReadOnlyList(poly, "rovurivo.masks.Polygon", "_axes");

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

}  // namespace
}  // namespace maskstest
