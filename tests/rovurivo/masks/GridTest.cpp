// The tile grid: its size rule, tiles by index and by position, text and arrays, copies, its
// tests against boxes and other grids, what a script pays for its walks, and its outline.
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "Fixture.hpp"
#include "hscript/Interp.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "rovurivo/masks/SlopedGrid.hpp"

using namespace rovurivo;
using masks::Grid;

namespace maskstest {
namespace {

class GridTest : public Fixture {};

TEST_F(GridTest, SizesColumnsAndRows) {
    Grid g(100, 50, 32, 32);
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.rows, 1);
    EXPECT_EQ(g._width, 100);
    g.setTile(3, 0);
    EXPECT_FALSE(g.getTile(3, 0));
    EXPECT_FALSE(g.getTile(0, 1));
    g.setTile(2, 0);
    EXPECT_TRUE(g.getTile(2, 0));
    EXPECT_FALSE(g.getTile(1, 0));

    for (auto sizes : {std::array<int, 4>{0, 10, 8, 8}, {10, 0, 8, 8}, {10, 10, 0, 8}, {10, 10, 8, 0}}) {
        try {
            Grid bad(sizes[0], sizes[1], sizes[2], sizes[3]);
            ADD_FAILURE() << "accepted a zero size";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Illegal Grid, sizes cannot be 0.");
        }
    }
    Grid negative(-64, 64, 32, 32);
    EXPECT_EQ(negative.columns, -2);
    negative.setTile(0, 0);
    EXPECT_FALSE(negative.getTile(0, 0));
    EXPECT_EQ(negative.saveToString(), "\n");
}

TEST_F(GridTest, PositionsAndRectangles) {
    Grid g(320, 320, 32, 32);
    g.usePositions = true;
    g.setTile(40, 70);
    EXPECT_TRUE(g.getTileXY(1, 2));
    EXPECT_FALSE(g.getTileXY(40, 70));
    g.setTile(-5, 0);  // positions between -tileWidth and 0 give column 0
    EXPECT_TRUE(g.getTileXY(0, 0));
    g.setRect(40, 40, 50, 50);
    EXPECT_TRUE(g.getTileXY(1, 1));
    EXPECT_FALSE(g.getTileXY(2, 1));
    EXPECT_FALSE(g.getTileXY(2, 2));

    Grid small(128, 128, 32, 32);
    small.setRect(2, 2, 5, 5);
    EXPECT_EQ(small.saveToString(",", "\n", "1", "0"), "0,0,0,0\n0,0,0,0\n0,0,1,1\n0,0,1,1");
    small.clearRect(2, 2, 1, 2);
    small.setRect(0, 0, 0, 5);
    small.setRect(-2147483647, -2147483647, 2147483647, 2147483647);  // no wrap, nothing in range
    EXPECT_EQ(small.saveToString(",", "\n", "1", "0"), "0,0,0,0\n0,0,0,0\n0,0,0,1\n0,0,0,1");
    EXPECT_TRUE(small.checkTile(3, 3));
    EXPECT_FALSE(small.checkTile(4, 0));
    EXPECT_FALSE(small.checkTile(0, -1));
}

TEST_F(GridTest, LoadsCellsFromText) {
    struct Case {
        const char* text;
        const char* saved;  // 1 solid, 0 empty, the grid starting all solid
    } cases[] = {
        {"1,0,1\n\n0,2,-1,", "1,0,1\n1,1,1\n0,1,0"},  // an empty row is left untouched
        {"0x10,abc,7q", "1,0,1\n1,1,1\n1,1,1"},
        {"0X0,  +3,-0", "0,1,0\n1,1,1\n1,1,1"},
        {"1\r\n0\r\n1", "1,1,1\n0,1,1\n1,1,1"},       // carriage returns still parse
        {",,0", "1,1,0\n1,1,1\n1,1,1"},               // empty cells keep their tiles
        {"0,0,0,0,0,0\n0\n0\n0\n0", "0,0,0\n0,1,1\n0,1,1"},  // cells beyond the grid are ignored
        {"2147483647,-2147483648,0xFFFFFFFF", "1,0,0\n1,1,1\n1,1,1"},  // the ends of 32 bits
    };
    for (const auto& c : cases) {
        Grid g(96, 96, 32, 32);
        g.setRect(0, 0, 3, 3);
        g.loadFromString(c.text);
        EXPECT_EQ(g.saveToString(",", "\n", "1", "0"), c.saved) << c.text;
    }
    // Numbers beyond 32 bits wrapped (4294967297 read as 1, solid); now they are refused and
    // the grid is left as it was.
    for (const char* text : {"0,4294967297", "0\n99999999999999999999", "0,-2147483649", "0,0x100000000"}) {
        Grid g(96, 96, 32, 32);
        g.setRect(0, 0, 3, 3);
        try {
            g.loadFromString(text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("does not fit in 32 bits"), std::string::npos) << e.what();
        }
        EXPECT_EQ(g.saveToString(",", "\n", "1", "0"), "1,1,1\n1,1,1\n1,1,1") << text;
    }
    Grid g(96, 32, 32, 32);
    g.loadFromString("1;0;1|x", ";", "|");
    EXPECT_EQ(g.saveToString(), "true,false,true");
}

TEST_F(GridTest, SavedTextLoadsBackWithEitherWords) {
    Grid g(96, 64, 32, 32);
    g.setTile(0, 0);
    g.setTile(2, 1);
    EXPECT_EQ(g.saveToString(), "true,false,false\nfalse,false,true");
    for (auto words : {std::pair<const char*, const char*>{"1", "0"}, {"true", "false"}}) {
        Grid copy(96, 64, 32, 32);
        copy.setTile(1, 0);
        copy.loadFromString(g.saveToString(",", "\n", words.first, words.second));
        EXPECT_EQ(copy.saveToString(), g.saveToString()) << words.first;
    }
    Grid none(10, 5, 32, 32);
    EXPECT_EQ(none.saveToString(), "");
}

TEST_F(GridTest, LoadsFromArraysAndClones) {
    Grid g(96, 96, 32, 32);
    g.setRect(0, 0, 3, 3);
    g.loadFrom2DArray({{1, 1}, {1}, {0, 0, 1}});
    EXPECT_EQ(g.saveToString(",", "\n", "1", "0"), "1,1,1\n1,0,1\n0,0,1");
    g.loadFrom2DArray({});
    EXPECT_EQ(g.saveToString(",", "\n", "1", "0"), "1,1,1\n1,0,1\n0,0,1");

    Grid src(96, 64, 32, 32, 5, 6);
    src.usePositions = true;
    src.setTile(40, 40);
    auto copy = src.clone();
    EXPECT_FALSE(copy->usePositions);
    EXPECT_TRUE(copy->getTile(1, 1));
    EXPECT_EQ(copy->_x, 5);
    EXPECT_EQ(copy->_y, 6);
    EXPECT_EQ(copy->get_parent(), nullptr);
    copy->setTile(0, 0);
    EXPECT_FALSE(src.getTileXY(0, 0));
}

// A 10 x 10 grid of 32-pixel tiles on an entity at the origin.
class GridCollide : public Fixture {
protected:
    std::shared_ptr<Grid> grid = std::make_shared<Grid>(320, 320, 32, 32);
    std::shared_ptr<Entity> owner;
    void SetUp() override {
        Fixture::SetUp();
        owner = entityAt(0, 0, grid);
    }
};

TEST_F(GridCollide, PlainBoxesAgainstTiles) {
    grid->setTile(2, 3);
    struct Case {
        double left, width;
        bool hit;
    } cases[] = {{64, 32, true}, {96, 32, false}, {40, 25, true}, {40, 24, false}};
    for (const auto& c : cases) {
        auto e = boxEntity(c.left, 96, 0, 0, int(c.width), 32);
        EXPECT_EQ(grid->collide(*e->get_HITBOX()), c.hit) << c.left;
        EXPECT_EQ(e->get_HITBOX()->collide(*grid), c.hit) << c.left;
    }
}

TEST_F(GridCollide, BoxesBesideTheGridDoNotReachItsEdgeTiles) {
    grid->setTile(0, 0);
    // 30 pixels left of the grid, and 20 above it: no tile lies under these boxes.
    EXPECT_FALSE(grid->collide(*boxEntity(-40, 0, 0, 0, 10, 10)->get_HITBOX()));
    EXPECT_FALSE(grid->collide(*boxEntity(0, -30, 0, 0, 10, 10)->get_HITBOX()));
    EXPECT_TRUE(grid->collide(*boxEntity(-5, -5, 0, 0, 10, 10)->get_HITBOX()));
    // Far away or huge boxes end quickly.
    EXPECT_FALSE(grid->collide(*boxEntity(-2e9, -2e9, 0, 0, 10, 10)->get_HITBOX()));
    EXPECT_TRUE(grid->collide(*boxEntity(-1e9, -1e9, 0, 0, 2147483647, 2147483647)->get_HITBOX()));
}

TEST_F(GridCollide, BoxMaskAgainstTiles) {
    auto box = std::make_shared<masks::Hitbox>(8, 8, 4, 0);
    auto e = entityAt(28, 0, box);  // the box starts at x 32
    grid->setTile(0, 0);
    EXPECT_FALSE(grid->collide(*box));
    EXPECT_FALSE(box->collide(*grid));
    grid->setTile(1, 0);
    EXPECT_TRUE(grid->collide(*box));
    EXPECT_TRUE(box->collide(*grid));
}

TEST_F(GridCollide, GridsInAListAnswerAtTheirOwnPlace) {
    // Two grids of different offsets in one list: each finds its tiles where it stands.
    auto a = std::make_shared<Grid>(64, 64, 32, 32, 0, 0);
    auto b = std::make_shared<Grid>(64, 64, 32, 32, 100, 0);
    b->setTile(0, 0);
    auto list = std::make_shared<masks::Masklist>(std::vector<std::shared_ptr<Mask>>{a, b});
    auto e = entityAt(0, 0, list);
    EXPECT_EQ(e->width, 164);
    EXPECT_FALSE(list->collide(*boxEntity(10, 10, 0, 0, 8, 8)->get_HITBOX()));
    EXPECT_TRUE(list->collide(*boxEntity(110, 10, 0, 0, 8, 8)->get_HITBOX()));
}

TEST_F(GridCollide, GridAgainstGrid) {
    auto a = std::make_shared<Grid>(128, 128, 32, 32);
    auto b = std::make_shared<Grid>(128, 128, 32, 32);
    auto ea = entityAt(0, 0, a), eb = entityAt(0, 0, b);
    a->setTile(1, 1);
    b->setTile(2, 1);
    EXPECT_FALSE(a->collide(*b));
    b->setTile(1, 1);
    EXPECT_TRUE(a->collide(*b));
    EXPECT_TRUE(b->collide(*a));
    // Boxes that only touch, with tile edges on the touching line: nothing is sampled.
    eb->set_x(128);
    a->setRect(0, 0, 4, 4);
    b->setRect(0, 0, 4, 4);
    EXPECT_FALSE(a->collide(*b));
    eb->set_x(127);
    EXPECT_TRUE(a->collide(*b));
    // A finer grid gives the step.
    auto fine = std::make_shared<Grid>(64, 64, 16, 16);
    auto ef = entityAt(40, 0, fine);
    fine->setTile(1, 0);  // x 56 to 72, inside a's tile column 1
    a->setRect(0, 0, 4, 4, false);
    a->setTile(1, 0);
    EXPECT_TRUE(a->collide(*fine));
    a->setTile(1, 0, false);
    a->setTile(2, 0);
    EXPECT_TRUE(a->collide(*fine));  // the fine cell 56..71 reaches into tile 2 (from 64)
    a->setTile(2, 0, false);
    EXPECT_FALSE(a->collide(*fine));
}

TEST_F(GridCollide, NegativeTileSizesEndAndFindNothing) {
    // A grid of negative size spans backwards from its corner: against a grid whose solid
    // tiles fill that span, the overlap is empty both ways, so no tile meets and the walk ends.
    auto a = std::make_shared<Grid>(-64, -64, -32, -32);
    auto b = std::make_shared<Grid>(64, 64, 32, 32);
    auto ea = entityAt(64, 64, a), eb = entityAt(0, 0, b);
    a->setRect(0, 0, 2, 2);
    b->setRect(0, 0, 2, 2);
    EXPECT_EQ(a->columns, 2);
    EXPECT_FALSE(a->collide(*b));
    EXPECT_FALSE(b->collide(*a));
    // The same grid with its sizes positive, on the same spot, does meet b.
    auto c = std::make_shared<Grid>(64, 64, 32, 32);
    auto ec = entityAt(32, 32, c);
    c->setRect(0, 0, 2, 2);
    EXPECT_TRUE(c->collide(*b));
}

TEST_F(GridCollide, BoxTestsChargeAScriptForTheTilesTheyWalk) {
    // Both kinds of grid walk the tiles under the box, cut to the grid, and a script pays a step
    // for each. A grid of negative size has no tile: a box of negative width beside one paid for
    // columns that do not exist, two billion of them on the widest such grid, and the sloped
    // grid, which paid nothing, walked them all.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t width, height;  // of both grids, in 32-pixel tiles unless `unit`
        bool unit;
        double x, y, w, h;  // the box, at the grids' corner
        std::uint64_t steps;
    } cases[] = {
        {320, 320, false, 4, 4, 8, 8, 1},
        {320, 320, false, 30, 30, 10, 10, 4},
        {320, 320, false, -1e9, -1e9, 2e9, 2e9, 100},
        {320, 320, false, 400, 0, 10, 10, 0},
        {-64, 64, false, 40, 0, -50, 10, 0},
        {kMin, kMin, true, 1e9, 1e9, -2e9, -2e9, 0},
    };
    for (const auto& c : cases) {
        const std::int32_t tile = c.unit ? 1 : 32;
        auto flat = std::make_shared<Grid>(c.width, c.height, tile, tile);
        auto sloped = std::make_shared<masks::SlopedGrid>(c.width, c.height, tile, tile);
        auto box = std::make_shared<masks::Hitbox>(std::int32_t(c.w), std::int32_t(c.h), std::int32_t(c.x),
                                                   std::int32_t(c.y));
        auto ef = entityAt(0, 0, flat), es = entityAt(0, 0, sloped), eb = entityAt(0, 0, box);
        for (Mask* grid : {static_cast<Mask*>(flat.get()), static_cast<Mask*>(sloped.get())}) {
            hscript::StepPool pool(std::uint64_t(1) << 62, "test");
            {
                const hscript::PoolCharge charge(pool);
                EXPECT_FALSE(grid->collide(*box)) << grid->_class << " " << c.x;
            }
            EXPECT_EQ(pool.steps() - pool.left(), c.steps) << grid->_class << " " << c.x;
        }
    }
}

// Records the shapes a debug outline sends.
struct Recorder : DebugDrawContext {
    std::vector<std::string> log;
    void rect(double x, double y, double w, double h) override {
        log.push_back("rect " + std::to_string(int(x)) + "," + std::to_string(int(y)) + "," + std::to_string(int(w)) +
                      "," + std::to_string(int(h)) + " #" + std::to_string(color));
    }
    void rectFilled(double x, double y, double w, double h) override {
        log.push_back("band " + std::to_string(int(x)) + "," + std::to_string(int(y)) + "," + std::to_string(int(w)) +
                      "," + std::to_string(int(h)) + " #" + std::to_string(color));
    }
};

TEST_F(GridCollide, DebugOutlineOfSolidTilesInView) {
    auto rec = std::make_shared<Recorder>();
    Mask::set_drawContext(rec);
    ZAZ::width = 320;
    ZAZ::height = 320;
    Camera cam;
    grid->setTile(0, 0);  // on the border: only the inner edges are blue
    grid->setTile(5, 5);  // inside: four blue edges
    grid->debugDraw(cam);
    const std::vector<std::string> expected = {
        "rect 0,0,32,32 #16777215", "band 31,0,2,32 #255",    "band 0,31,32,2 #255",
        "rect 160,160,32,32 #16777215", "band 191,160,2,32 #255", "band 159,160,2,32 #255",
        "band 160,191,32,2 #255",   "band 160,159,32,2 #255",
    };
    EXPECT_EQ(rec->log, expected);
    rec->log.clear();
    owner->set_x(-1000);  // entirely left of the view
    grid->debugDraw(cam);
    EXPECT_TRUE(rec->log.empty());
    Mask::set_drawContext(nullptr);
}

TEST(GridStatic, SquareProjection) {
    struct Case {
        double ax, ay, px, py;
    } cases[] = {{3, 1, 1, 3}, {1, 3, 1, 3}, {2, 2, 2, 2}};
    for (const auto& c : cases) {
        math::Vector2 p;
        Grid::squareProjection(math::Vector2{c.ax, c.ay}, p);
        EXPECT_EQ(p.x, c.px);
        EXPECT_EQ(p.y, c.py);
    }
}

}  // namespace
}  // namespace maskstest
