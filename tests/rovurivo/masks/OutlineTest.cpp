// Every mask's debug outline through the engine's own drawing context, aimed at a scene that
// has gone: every shape goes through the context's own operations and is dropped.
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/utils/DrawContext.hpp"
#include "rovurivo/masks/Circle.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "rovurivo/masks/Polygon.hpp"
#include "rovurivo/masks/SlopedGrid.hpp"

using namespace rovurivo;

namespace maskstest {
namespace {

TEST_F(Fixture, OutlinesThroughTheDrawingContext) {
    Mask::set_drawContext(nullptr);
    auto ctx = std::dynamic_pointer_cast<utils::DrawContext>(Mask::get_drawContext());
    ASSERT_TRUE(ctx);
    ctx->scene = std::make_shared<Scene>();  // gone at once
    ZAZ::width = 64;
    ZAZ::height = 64;
    auto grid = std::make_shared<masks::Grid>(64, 64, 16, 16);
    grid->setTile(1, 1);
    auto sloped = std::make_shared<masks::SlopedGrid>(64, 64, 16, 16);
    sloped->setTile(1, 1, 6);
    sloped->setTile(2, 1);
    auto list = std::make_shared<masks::Masklist>(std::vector<std::shared_ptr<Mask>>{
        std::make_shared<masks::Hitbox>(4, 4), std::make_shared<masks::Circle>(5),
        masks::Polygon::createPolygon(5, 8), grid, sloped});
    auto e = entityAt(3, 4, list);
    Camera cam;
    list->debugDraw(cam);
    EXPECT_EQ(ctx->lineThickness, 2);
    Mask::set_drawContext(nullptr);
}

// Records every shape in screen pixels with the colour, alpha and thickness it was drawn in.
struct Shapes : DebugDrawContext {
    std::vector<std::string> log;
    std::string state() const {
        return " #" + hex(color) + "/" + num(alpha) + "/" + num(lineThickness);
    }
    static std::string num(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    static std::string hex(std::int32_t v) {
        std::ostringstream s;
        s << std::hex << v;
        return s.str();
    }
    void rect(double x, double y, double w, double h) override {
        log.push_back("rect " + num(x) + "," + num(y) + "," + num(w) + "," + num(h) + state());
    }
    void rectFilled(double x, double y, double w, double h) override {
        log.push_back("fill " + num(x) + "," + num(y) + "," + num(w) + "," + num(h) + state());
    }
    void circle(double x, double y, double r, std::int32_t segments, double sx, double sy) override {
        log.push_back("ring " + num(x) + "," + num(y) + " r" + num(r) + " n" + std::to_string(segments) + " s" +
                      num(sx) + "," + num(sy) + state());
    }
};

class OutlineGeometry : public Fixture {
protected:
    std::shared_ptr<Shapes> shapes = std::make_shared<Shapes>();
    Camera camera{4, 5};
    void SetUp() override {
        Fixture::SetUp();
        Mask::set_drawContext(shapes);
        camera.scale = 2;  // every position and size on screen doubled
    }
    void TearDown() override {
        Mask::set_drawContext(nullptr);
        Fixture::TearDown();
    }
};

TEST_F(OutlineGeometry, HitboxIsAFilledBoxAndItsOutline) {
    auto box = std::make_shared<masks::Hitbox>(8, 6, 2, 3);
    box->debugDraw(camera);
    EXPECT_TRUE(shapes->log.empty()) << "a box without an entity draws nothing";
    auto e = entityAt(10, 20, box);
    shapes->lineThickness = 2;
    box->debugDraw(camera);
    // ((10 - 4 + 2) * 2, (20 - 5 + 3) * 2), 8 x 6 doubled.
    EXPECT_EQ(shapes->log, (std::vector<std::string>{"fill 16,36,16,12 #ff0000/0.25/2", "rect 16,36,16,12 #ff0000/0.5/2"}));
}

TEST_F(OutlineGeometry, CircleIsADiscAndARing) {
    auto c = std::make_shared<masks::Circle>(5, 1, 2);  // centre offset (6, 7)
    auto e = entityAt(10, 20, c);
    c->debugDraw(camera);
    // Centre ((10 + 6 - 4) * 2, (20 + 7 - 5) * 2); the radius is scaled by the ring's scales.
    // The disc is drawn here as a ring as thick as the radius around half the radius.
    EXPECT_EQ(shapes->log, (std::vector<std::string>{"ring 24,44 r2.5 n25 s2,2 #ff0000/0.25/5",
                                                     "ring 24,44 r5 n25 s2,2 #ff0000/0.5/2"}));
}

TEST_F(OutlineGeometry, SlopedGridCellsEdgesAndSlopes) {
    ZAZ::width = 320;
    ZAZ::height = 320;
    camera.scale = 1;
    camera.x = camera.y = 0;
    auto grid = std::make_shared<masks::SlopedGrid>(128, 64, 32, 16);
    auto e = entityAt(0, 0, grid);
    grid->setTile(0, 0, 1);
    grid->setTile(1, 0, 1);  // two solid tiles side by side: no edge between them
    grid->setTile(1, 1, 6);  // filled below y = x: leaves its 32 x 16 cell through the bottom
    grid->setTile(1, 2, 1);  // solid below the slope: the bottom piece is drawn
    grid->debugDraw(camera);
    const std::vector<std::string> expected = {
        // (0, 0): faint outline, blue edge towards the empty tile below.
        "rect 0,0,32,16 #ffffff/0.3/2", "fill 0,15,32,2 #ff/1/2",
        // (1, 0): right and bottom edges are towards empty tiles; the sloped tile below is not empty.
        "rect 32,0,32,16 #ffffff/0.3/2", "fill 63,0,2,16 #ff/1/2",
        // (1, 1): the slope, cut where it leaves the cell at (48, 32), then the bottom piece to the
        // cell's right edge, in the colour left by the solid tiles.
        "fill 48,31,16,2 #ff/1/2",
        // (1, 2): below the slope; empty to the left, right and below.
        "rect 32,32,32,16 #ffffff/0.3/2", "fill 63,32,2,16 #ff/1/2", "fill 31,32,2,16 #ff/1/2",
        "fill 32,47,32,2 #ff/1/2",
    };
    // The slope itself, slanted, is a run of small squares from (32, 16) to (48, 32).
    std::vector<std::string> slanted, rest;
    for (const auto& s : shapes->log) (s.rfind("fill ", 0) == 0 && s.find(",2,2 ") != std::string::npos ? slanted : rest).push_back(s);
    EXPECT_EQ(rest, expected);
    ASSERT_FALSE(slanted.empty());
    EXPECT_EQ(slanted.front(), "fill 31,15,2,2 #ff/1/2");
    EXPECT_EQ(slanted.back(), "fill 47,31,2,2 #ff/1/2");

    // A camera so far right that the view starts past the last column draws nothing.
    shapes->log.clear();
    shapes->lineThickness = 7;
    camera.x = 1000;
    grid->debugDraw(camera);
    EXPECT_TRUE(shapes->log.empty());
    EXPECT_EQ(shapes->lineThickness, 7);
}

}  // namespace
}  // namespace maskstest
