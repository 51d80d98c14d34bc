#include <cmath>
#include <stdexcept>

#include "Fixture.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/Imagemask.hpp"
#include "rovurivo/masks/Pixelmask.hpp"

using namespace rovurivo;
using masks::Imagemask;
using masks::Pixelmask;
using platform::display::BitmapData;

namespace maskstest {
namespace {

// A transparent bitmap with the listed pixels solid (the alpha alone makes a pixel solid).
std::shared_ptr<BitmapData> bitmap(int w, int h, std::initializer_list<std::pair<int, int>> solid,
                                   std::uint32_t argb = 0x01000000) {
    auto b = BitmapData::create(w, h, true, 0x00FFFFFF);
    for (auto [x, y] : solid) b->setPixel32(x, y, argb);
    return b;
}

std::shared_ptr<graphics::Image> imageOf(const std::shared_ptr<BitmapData>& b) {
    auto data = graphics::atlas::AtlasData::create(b);
    return graphics::Image::create(data->createRegion(math::Rectangle(0, 0, b->width(), b->height())));
}

class PixelmaskTest : public Fixture {};

TEST_F(PixelmaskTest, PixelsAgainstBoxes) {
    auto pm = std::make_shared<Pixelmask>(bitmap(4, 4, {{3, 3}}));
    auto owner = entityAt(0, 0, pm);
    struct Case {
        double x, y;
        bool hit;
    } cases[] = {{3, 3, true}, {2, 2, false}, {4, 4, false}, {2.5, 2.5, true}, {-1, 3, false}};
    for (const auto& c : cases) {
        auto box = std::make_shared<masks::Hitbox>(1, 1);
        auto e = entityAt(c.x, c.y, box);
        EXPECT_EQ(pm->collide(*box), c.hit) << c.x;
        EXPECT_EQ(box->collide(*pm), c.hit) << c.x;
        auto plain = boxEntity(c.x, c.y, 0, 0, 1, 1);
        EXPECT_EQ(pm->collide(*plain->get_HITBOX()), c.hit) << c.x;
    }
    // Touching the left edge from outside, with column 0 solid: no shared pixel.
    auto left = std::make_shared<Pixelmask>(bitmap(4, 4, {{0, 0}, {0, 1}}));
    auto box = std::make_shared<masks::Hitbox>(2, 2);
    auto e = entityAt(-2, 0, box);
    EXPECT_FALSE(left->collide(*box));
    e->set_x(-1.5);
    EXPECT_TRUE(left->collide(*box));
    // A transparent bitmap collides with nothing.
    Pixelmask clear(bitmap(4, 4, {}));
    e->set_x(0);
    EXPECT_FALSE(clear.collide(*box));
}

TEST_F(PixelmaskTest, PixelsAgainstPixels) {
    auto a = std::make_shared<Pixelmask>(bitmap(4, 4, {{0, 0}, {3, 3}}));
    auto b = std::make_shared<Pixelmask>(bitmap(4, 4, {{1, 1}}));
    auto ea = entityAt(0, 0, a), eb = entityAt(0, 0, b);
    EXPECT_FALSE(a->collide(*b));  // overlapping boxes, solid pixels apart
    eb->set_x(2);
    eb->set_y(2);  // b's pixel (1, 1) now over a's (3, 3)
    EXPECT_TRUE(a->collide(*b));
    EXPECT_TRUE(b->collide(*a));
}

TEST_F(PixelmaskTest, BoxFollowsTheBitmap) {
    auto pm = std::make_shared<Pixelmask>(bitmap(8, 6, {}), 2, 3);
    EXPECT_EQ(pm->_width, 8);
    auto e = entityAt(0, 0, pm);
    EXPECT_EQ(e->width, 8);
    EXPECT_EQ(e->height, 6);
    EXPECT_EQ(e->originX, -2);
    EXPECT_EQ(e->originY, -3);
    pm->set_data(bitmap(5, 7, {}));
    EXPECT_EQ(e->width, 5);
    EXPECT_EQ(e->height, 7);
    // Without a bitmap the box is empty and nothing collides.
    pm->set_data(nullptr);
    EXPECT_EQ(e->width, 0);
    auto box = std::make_shared<masks::Hitbox>(10, 10);
    EXPECT_FALSE(pm->collide(*box));
    EXPECT_FALSE(box->collide(*pm));

    try {
        Pixelmask bad(std::shared_ptr<BitmapData>{});
        ADD_FAILURE();
    } catch (const std::exception& ex) {
        EXPECT_STREQ(ex.what(), "Invalid Pixelmask source image.");
    }
}

TEST_F(PixelmaskTest, ImageBoundsFollowScaleOriginAndAngle) {
    auto img = imageOf(bitmap(10, 20, {}));
    struct Case {
        double scale, scaleX, scaleY, ox, oy;
        double bx, by, bw, bh;
        int x, y, w, h;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 10, 20, 0, 0, 10, 20},
        {2, 1, 0.5, 5, 10, -10, -10, 20, 20, -10, -10, 20, 20},
    };
    for (const auto& c : cases) {
        img->scale = c.scale;
        img->scaleX = c.scaleX;
        img->scaleY = c.scaleY;
        img->originX = c.ox;
        img->originY = c.oy;
        Imagemask m(img);
        const auto r = m.getBounds();
        EXPECT_EQ(r.x, c.bx);
        EXPECT_EQ(r.y, c.by);
        EXPECT_EQ(r.width, c.bw);
        EXPECT_EQ(r.height, c.bh);
        EXPECT_EQ(m._x, c.x);
        EXPECT_EQ(m._width, c.w);
        EXPECT_EQ(m._height, c.h);
        EXPECT_EQ(m._class, "rovurivo.masks.Pixelmask");
    }
    auto small = imageOf(bitmap(7, 3, {}));
    small->scale = 1.5;
    small->originX = small->originY = 1;
    Imagemask s(small);
    EXPECT_EQ(s.getBounds().width, 10.5);
    EXPECT_EQ(s._x, -2);
    EXPECT_EQ(s._width, 11);
    EXPECT_EQ(s._height, 5);

    img->scale = img->scaleX = img->scaleY = 1;
    img->originX = img->originY = 0;
    img->angle = 90;
    Imagemask turned(img);
    EXPECT_NEAR(turned.getBounds().y, -10, 1e-9);
    EXPECT_EQ(turned._width, 20);
    EXPECT_EQ(turned._height, 11);
    EXPECT_EQ(turned._y, -10);
}

TEST_F(PixelmaskTest, ImageMaskFollowsItsImage) {
    auto img = imageOf(bitmap(10, 20, {{9, 19}}, 0xFF00FF00));
    auto m = std::make_shared<Imagemask>(img);
    auto e = entityAt(0, 0, m);
    EXPECT_EQ(e->width, 10);
    EXPECT_EQ(e->height, 20);
    m->set_x(5);  // the image decides
    EXPECT_EQ(m->_x, 0);
    // The mask's bitmap holds the image's pixels, so pixel tests find them.
    EXPECT_EQ(m->_data->getPixel32(9, 19), 0xFF00FF00u);
    auto box = std::make_shared<masks::Hitbox>(1, 1);
    auto eb = entityAt(9, 19, box);
    EXPECT_TRUE(m->collide(*box));
    eb->set_x(8);
    EXPECT_FALSE(m->collide(*box));
    // Scaled by 2 the solid pixel covers (18..20, 38..40).
    img->scale = 2;
    m->setSource(img);
    EXPECT_EQ(e->width, 20);
    eb->set_x(19);
    eb->set_y(39);
    EXPECT_TRUE(m->collide(*box));
    // Against another pixel mask, in scene coordinates.
    auto pm = std::make_shared<Pixelmask>(bitmap(2, 2, {{1, 1}}));
    auto ep = entityAt(18, 38, pm);  // its solid pixel at (19, 39)
    EXPECT_TRUE(m->collide(*pm));
    EXPECT_TRUE(pm->collide(*m));
    ep->set_x(10);
    EXPECT_FALSE(m->collide(*pm));
    // Against another image mask, placed by its bounds (-0.5, -0.5, 2, 2), not its box (-1, -1).
    auto other = imageOf(bitmap(2, 2, {{1, 1}}));
    other->originX = other->originY = 0.5;
    auto om = std::make_shared<Imagemask>(other);
    auto eo = entityAt(18.5, 38.5, om);  // its solid pixel at (19, 39)
    EXPECT_TRUE(m->collide(*om));
    eo->set_x(19);
    eo->set_y(39);  // at (19.5, 39.5): beside the solid square
    EXPECT_FALSE(m->collide(*om));
    EXPECT_THROW(Imagemask{nullptr}, std::invalid_argument);
}

class GridPixels : public Fixture {
protected:
    std::shared_ptr<masks::Grid> grid = std::make_shared<masks::Grid>(64, 64, 16, 16, -32, 0);
    std::shared_ptr<Entity> owner;
    void SetUp() override {
        Fixture::SetUp();
        owner = entityAt(100, 0, grid);  // the grid covers x 68 to 132
        grid->setTile(1, 0);             // x 84 to 100, y 0 to 16
    }
};

TEST_F(GridPixels, SolidPixelsOverSolidTiles) {
    auto pm = std::make_shared<Pixelmask>(bitmap(4, 4, {{0, 0}}));
    auto e = entityAt(90, 5, pm);
    EXPECT_TRUE(grid->collide(*pm));
    EXPECT_TRUE(pm->collide(*grid));
    e->set_x(101);  // the solid pixel over an empty tile
    EXPECT_FALSE(grid->collide(*pm));
    auto over = std::make_shared<Pixelmask>(bitmap(4, 4, {{3, 3}}), -3, -3);  // its solid pixel at the entity
    auto eo = entityAt(99, 15, over);
    EXPECT_TRUE(grid->collide(*over));
    eo->set_x(100);
    EXPECT_FALSE(grid->collide(*over));
    auto clear = std::make_shared<Pixelmask>(bitmap(4, 4, {}));
    auto ec = entityAt(90, 5, clear);
    EXPECT_FALSE(grid->collide(*clear));
    auto away = std::make_shared<Pixelmask>(bitmap(4, 4, {{0, 0}}));
    auto ea = entityAt(0, 0, away);
    EXPECT_FALSE(grid->collide(*away));
}

TEST_F(GridPixels, ImageMasksArePlacedByTheirBounds) {
    auto img = imageOf(bitmap(4, 4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 0xFFFFFFFF));
    img->originX = img->originY = 2;  // bounds (-2, -2, 4, 4): solid at -2..0
    auto m = std::make_shared<Imagemask>(img);
    auto e = entityAt(87, 5, m);
    EXPECT_TRUE(grid->collide(*m));
    e->set_x(103);  // solid part at 101..103: an empty tile
    EXPECT_FALSE(grid->collide(*m));
    // Bounds from -2.5 and a box from -3: the bounds decide.
    img->originX = 2.5;
    m->setSource(img);
    e->set_x(102);  // solid part from 99.5
    EXPECT_TRUE(grid->collide(*m));
    e->set_x(102.5);  // from 100, where the box would start it at 99.5
    EXPECT_FALSE(grid->collide(*m));
}

}  // namespace
}  // namespace maskstest
