// The sloped grid: its tile kinds and records, tiles by index and by position, points and boxes
// against solid and sloped tiles, and its outline.
#include <stdexcept>
#include <utility>

#include "Fixture.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/SlopedGrid.hpp"

using namespace rovurivo;
using masks::SlopedGrid;
using masks::SlopedTile;

namespace maskstest {
namespace {

class SlopedGridTest : public Fixture {};

void expectTile(const SlopedTile& t, int type, double slope, double yOffset, const char* what) {
    EXPECT_EQ(t.type, type) << what;
    EXPECT_EQ(t.slope, slope) << what;
    EXPECT_EQ(t.yOffset, yOffset) << what;
}

TEST_F(SlopedGridTest, TilesAndKinds) {
    SlopedGrid g(100, 64, 32, 32);
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.rows, 2);
    EXPECT_EQ(g._width, 100);
    EXPECT_EQ(g.getTile(0, 0), SlopedGrid::_emptyTile());
    EXPECT_EQ(g.getTile(-1, 0), SlopedGrid::_emptyTile());
    EXPECT_EQ(g.getTile(3, 0), SlopedGrid::_emptyTile());
    for (auto s : {std::array<int, 4>{0, 64, 32, 32}, {64, 64, 32, 0}}) {
        try {
            SlopedGrid bad(s[0], s[1], s[2], s[3]);
            ADD_FAILURE();
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Illegal Grid, sizes cannot be 0.");
        }
    }
    g.setTile(1, 1);
    expectTile(*g.getTile(1, 1), 1, 0, 0, "solid");
    g.setTile(1, 1, 4);
    expectTile(*g.getTile(1, 1), 2, -1, 32, "kind 4");
    g.setTile(1, 1, 7, 5, 5);
    expectTile(*g.getTile(1, 1), 3, -1, 32, "kind 7");
    g.setTile(1, 1, 2, 0.5, 0.25);
    expectTile(*g.getTile(1, 1), 2, 0.5, 8, "kind 2");
    g.clearTile(1, 1);
    expectTile(*g.getTile(1, 1), 0, 0, 0, "cleared");
    EXPECT_NE(g.getTile(1, 1), SlopedGrid::_emptyTile());
    g.setRect(2, 0, 5, 1);
    EXPECT_EQ(g.getTile(2, 0)->type, 1);

    SlopedGrid p(128, 128, 32, 32);
    p.usePositions = true;
    p.setTile(40, 70);
    p.setRect(32, 0, 64, 32);
    p.setTile(127, 127);
    p.usePositions = false;
    EXPECT_EQ(p.getTile(1, 2)->type, 1);
    EXPECT_EQ(p.getTile(1, 0)->type, 1);
    EXPECT_EQ(p.getTile(2, 0)->type, 1);
    EXPECT_EQ(p.getTile(3, 0)->type, 0);
    EXPECT_EQ(p.getTile(3, 3)->type, 1);
}

TEST_F(SlopedGridTest, PointsInSlopes) {
    auto g = std::make_shared<SlopedGrid>(64, 64, 32, 32);
    auto e = entityAt(0, 0, g);
    g->setTile(0, 0, 6);
    EXPECT_TRUE(g->collidePoint(5, 20));
    EXPECT_FALSE(g->collidePoint(20, 5));
    g->setTile(0, 0, 5);
    EXPECT_FALSE(g->collidePoint(5, 20));
    EXPECT_TRUE(g->collidePoint(20, 5));
    // On the line: type 2 holds it, type 3 does not.
    EXPECT_TRUE(g->collidePointInSlope(0, 0, 10, 10, SlopedTile{2, 1, 0}));
    EXPECT_FALSE(g->collidePointInSlope(0, 0, 10, 10, SlopedTile{3, 1, 0}));
    // Beside the grid there is no tile; an unknown type never collides.
    g->setTile(0, 0, 1);
    EXPECT_FALSE(g->collidePoint(-10, 5));
    g->setTile(0, 0, 8);
    EXPECT_FALSE(g->collidePoint(5, 5));
}

TEST_F(SlopedGridTest, BoxesAgainstTiles) {
    auto g = std::make_shared<SlopedGrid>(128, 128, 32, 32);
    auto e = entityAt(0, 0, g);
    struct Case {
        int kind;
        double x, y, w, h;
        bool hit;
    } cases[] = {
        {1, 4, 4, 8, 8, true},        {0, 4, 4, 8, 8, false},       {1, -10, 0, 10, 10, false},
        {1, -42, 0, 10, 10, false},   {6, 20, 0, 4, 10, false},     {6, 20, 15, 4, 10, true},
        {5, 20, 0, 4, 4, true},       {4, 24, 24, 4, 4, false},     {4, 10, -100, 4, 4, false},
        {4, 10, -100, 4, 120, true},  {1, -1e9, -1e9, 2e9, 2e9, true},
    };
    for (const auto& c : cases) {
        g->setTile(0, 0, c.kind);
        EXPECT_EQ(g->collideBox(c.x, c.y, c.w, c.h, 0, 0), c.hit) << c.kind << " " << c.x << "," << c.y;
    }
    // A box on a boundary visits only column 0 and row 0.
    g->setTile(0, 0, 0);
    g->setTile(1, 0);
    EXPECT_FALSE(g->collideBox(0, 0, 32, 32, 0, 0));

    auto box = std::make_shared<masks::Hitbox>(4, 4, 40, 0);
    auto eb = entityAt(10, 0, box);  // starts at x 50: column 1
    EXPECT_TRUE(box->collide(*g));
    EXPECT_TRUE(g->collide(*box));
    auto plain = boxEntity(40, 40, 8, 8, 16, 16);  // (32, 32, 16, 16)
    EXPECT_FALSE(g->collide(*plain->get_HITBOX()));
    g->setTile(1, 1);
    EXPECT_TRUE(g->collide(*plain->get_HITBOX()));
    EXPECT_TRUE(plain->get_HITBOX()->collide(*g));
}

struct Lines : DebugDrawContext {
    int rects = 0, bands = 0;
    void rect(double, double, double, double) override { ++rects; }
    void rectFilled(double, double, double, double) override { ++bands; }
};

TEST_F(SlopedGridTest, DebugOutline) {
    auto rec = std::make_shared<Lines>();
    Mask::set_drawContext(rec);
    ZAZ::width = 128;
    ZAZ::height = 128;
    auto g = std::make_shared<SlopedGrid>(128, 128, 32, 32);
    auto e = entityAt(0, 0, g);
    g->setTile(1, 1);
    g->setTile(2, 1);
    Camera cam;
    g->debugDraw(cam);
    EXPECT_EQ(rec->rects, 2);
    EXPECT_EQ(rec->bands, 6);  // no edge between the two
    // A flat slope outside its cell draws nothing and does not fail.
    g->setTile(0, 0, 2, 0, 2);
    g->setTile(3, 3, 6);
    rec->rects = rec->bands = 0;
    g->debugDraw(cam);
    EXPECT_EQ(rec->rects, 2);
    EXPECT_GT(rec->bands, 6);  // the diagonal of tile (3, 3)
    // A stored kind the collision tests do not know counts as empty there, so a solid tile beside
    // one shows its edge towards it, as towards an empty tile.
    for (const int kind : {0, 9, -1}) {
        auto lone = std::make_shared<SlopedGrid>(96, 96, 32, 32);
        auto le = entityAt(0, 0, lone);
        lone->setTile(1, 1);
        for (const auto& [x, y] : {std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 0}, std::pair{1, 2}})
            lone->setTile(x, y, kind);
        rec->rects = rec->bands = 0;
        lone->debugDraw(cam);
        EXPECT_EQ(rec->rects, 1) << kind;
        EXPECT_EQ(rec->bands, 4) << kind;
        EXPECT_FALSE(lone->collideBox(0, 32, 32, 32, 0, 0)) << kind;
    }
    cam.x = 10000;
    rec->bands = rec->rects = 0;
    g->debugDraw(cam);
    EXPECT_EQ(rec->rects + rec->bands, 0);
    Mask::set_drawContext(nullptr);
}

}  // namespace
}  // namespace maskstest
