// Pixel and image masks: solid pixels against boxes, plain masks and other pixels from either
// side, boxes that follow the bitmap or the image, the image's bounds and the bitmap laid out
// from it, the bounds on that bitmap, and grids against both.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "Fixture.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/Imagemask.hpp"
#include "rovurivo/masks/Masklist.hpp"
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
    // Against another image mask, whose bitmap stands at its box (-1, -1, 2, 2) rounded out from
    // its bounds (-0.5, -0.5, 2, 2): its solid pixel covers the pixel right of and below its entity.
    auto other = imageOf(bitmap(2, 2, {{1, 1}}));
    other->originX = other->originY = 0.5;
    auto om = std::make_shared<Imagemask>(other);
    auto eo = entityAt(18.5, 38.5, om);
    EXPECT_TRUE(m->collide(*om));
    EXPECT_TRUE(om->collide(*m));
    eo->set_x(20);
    eo->set_y(40);  // beside the solid square
    EXPECT_FALSE(m->collide(*om));
    EXPECT_FALSE(om->collide(*m));
    EXPECT_THROW(Imagemask{nullptr}, std::invalid_argument);
}

TEST_F(PixelmaskTest, PairsAnswerAlikeWhicheverAsks) {
    // A 2 x 1 image whose left pixel is solid, turned about (0.5, 0): bounds (-0.5, 0, 2, 1), box
    // and bitmap (-1, 0, 2, 1), the solid pixel over x -1 to 0 from the entity. The image mask
    // placed its bitmap at the bounds, half a pixel off where the pixel mask's test and every box
    // test put it, and the pixel test read one pixel under each pixel's corner: so a pair could
    // collide from one side only.
    auto img = imageOf(bitmap(2, 1, {{0, 0}}, 0xFF000000));
    img->originX = 0.5;
    auto im = std::make_shared<Imagemask>(img);
    auto ei = entityAt(0, 0, im);
    ASSERT_EQ(im->_x, -1);
    ASSERT_EQ(im->_data->getPixel32(0, 0) >> 24, 0xFFu);
    ASSERT_EQ(im->_data->getPixel32(1, 0) >> 24, 0u);
    struct Case {
        double x;  // the 1 x 1 pixel mask's entity
        bool hit;
    } cases[] = {{0, false}, {0.3, false}, {-0.3, true}, {-0.5, true}, {-1, true}, {-1.5, true}, {-2, false}};
    auto pm = std::make_shared<Pixelmask>(bitmap(1, 1, {{0, 0}}));
    auto ep = entityAt(0, 0, pm);
    for (const auto& c : cases) {
        ep->set_x(c.x);
        EXPECT_EQ(im->collide(*pm), c.hit) << c.x;
        EXPECT_EQ(pm->collide(*im), c.hit) << c.x;
    }
}

TEST_F(PixelmaskTest, HugeImageBitmapsAreRefused) {
    // The bitmap follows the image's scale: a scale of 800 on a 10 x 10 image laid out 64 million
    // pixels (256 MiB) at every update, and a larger one wrapped the size around 32 bits into a
    // small bitmap. Such bounds are refused, and the mask keeps its box and bitmap.
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double scale, originX;
        const char* fault;
    } cases[] = {
        {800, 0,
         "Imagemask: the image's bounds (0, 0, 8000, 8000) at scale 800 (scaleX 1, scaleY 1) make a bitmap of 8000 x "
         "8000 pixels, more than a mask may hold (4194304 pixels, 16384 on a side)."},
        {429496735, 0, "make a bitmap of 4294967350 x 4294967350 pixels, more than a mask may hold"},
        {20000, 0, "more than a mask may hold"},
        {kNaN, 0, "Imagemask: the image's bounds (NaN, NaN, NaN, NaN) at scale NaN (scaleX 1, scaleY 1) are not finite numbers."},
        {1, 1e12, "lie farther from the entity than a mask's box reaches."},
    };
    auto small = imageOf(bitmap(10, 10, {{0, 0}}));
    auto m = std::make_shared<Imagemask>(small);
    auto e = entityAt(0, 0, m);
    const auto kept = m->_data;
    for (const auto& c : cases) {
        auto big = imageOf(bitmap(10, 10, {{0, 0}}));
        big->scale = c.scale;
        big->originX = c.originX;
        std::string error;
        try {
            m->setSource(big);
        } catch (const std::invalid_argument& ex) {
            error = ex.what();
        }
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.scale << ": " << error;
        EXPECT_THROW(Imagemask{big}, std::invalid_argument) << c.scale;
        EXPECT_EQ(m->_data, kept) << c.scale;
        EXPECT_EQ(m->_width, 10) << c.scale;
        EXPECT_EQ(e->width, 10) << c.scale;
    }
    // As many pixels as a mask may hold are laid out.
    auto most = imageOf(bitmap(16, 16, {{15, 15}}));
    most->scale = 128;
    m->setSource(most);
    EXPECT_EQ(m->_width, 2048);
    EXPECT_EQ(m->_data->getPixel32(2047, 2047) >> 24, 1u);
}

// An entity offered an image mask whose bounds the mask refuses (its image grew after the mask
// was made) kept the mask with the box and bitmap of the image it had, and had let go of its own
// mask already. Every way of taking the mask refuses it first: the entity keeps its mask and box,
// the mask stays without an entity, and a list does not take it in.
TEST_F(PixelmaskTest, AnEntityRefusedByAnImageMaskKeepsItsMask) {
    using List = std::shared_ptr<masks::Masklist>;
    using Img = std::shared_ptr<graphics::Image>;
    struct Case {
        const char* how;
        bool listHeld;  // the entity holds the list when the mask is refused
        bool inList;    // the mask was in the list before it was refused
        void (*take)(Entity& e, const std::shared_ptr<Imagemask>& m, const Img& img, const List& list);
    } cases[] = {
        {"set_mask", false, false, [](Entity& e, const auto& m, const auto& img, const auto&) {
             img->scale = 800;  // 8000 x 8000 pixels
             e.set_mask(m);
         }},
        {"set_parent", false, false, [](Entity& e, const auto& m, const auto& img, const auto&) {
             img->scale = 800;
             m->set_parent(&e);
         }},
        {"added to the list the entity holds", true, false, [](Entity& e, const auto& m, const auto& img, const auto& list) {
             e.set_mask(list);
             img->scale = 800;
             list->add(m);
         }},
        {"in the list the entity takes", false, true, [](Entity& e, const auto& m, const auto& img, const auto& list) {
             list->add(std::make_shared<masks::Hitbox>(2, 2));
             list->add(m);
             img->scale = 800;
             e.set_mask(list);
         }},
    };
    for (const auto& c : cases) {
        auto box = std::make_shared<masks::Hitbox>(5, 7, -1, -2);
        auto e = entityAt(0, 0, box);
        auto img = imageOf(bitmap(10, 10, {{0, 0}}));
        auto m = std::make_shared<Imagemask>(img);
        auto list = std::make_shared<masks::Masklist>();
        try {
            c.take(*e, m, img, list);
            ADD_FAILURE() << c.how << ": taken";
        } catch (const std::invalid_argument& ex) {
            EXPECT_NE(std::string(ex.what()).find("more than a mask may hold"), std::string::npos) << ex.what();
        }
        const std::shared_ptr<Mask> held = c.listHeld ? std::shared_ptr<Mask>(list) : std::shared_ptr<Mask>(box);
        EXPECT_EQ(e->get_mask(), held) << c.how;
        EXPECT_EQ(held->get_parent(), e.get()) << c.how;
        EXPECT_EQ(m->get_parent(), nullptr) << c.how;
        EXPECT_EQ(m->_width, 10) << c.how;
        EXPECT_EQ(m->list, c.inList ? list.get() : nullptr) << c.how;
        EXPECT_EQ(list->get_count(), c.inList ? 2 : 0) << c.how;
        for (std::int32_t i = 0; i < list->get_count(); ++i)
            EXPECT_EQ(list->getMask(i)->get_parent(), nullptr) << c.how << ": member " << i;
        if (!c.listHeld) {
            EXPECT_EQ(e->width, 5) << c.how;
            EXPECT_EQ(e->height, 7) << c.how;
            EXPECT_EQ(e->originX, 1) << c.how;
            EXPECT_EQ(e->originY, 2) << c.how;
        }
    }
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

TEST_F(GridPixels, ImageMasksArePlacedByTheirBox) {
    // The grid finds an image mask's pixels where the mask's own tests put them: its bitmap at its
    // box, as a pixel mask of the same bitmap at the same offset. It placed them at the image's
    // bounds, up to a pixel away.
    auto img = imageOf(bitmap(4, 4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 0xFFFFFFFF));
    img->originX = 2.5;
    img->originY = 2;  // bounds (-2.5, -2, 4, 4), box (-3, -2, 4, 4): solid from -3 to -1
    auto m = std::make_shared<Imagemask>(img);
    auto e = entityAt(0, 5, m);
    auto twin = std::make_shared<Pixelmask>(m->_data, m->_x, m->_y);
    auto et = entityAt(0, 5, twin);
    struct Case {
        double x;
        bool hit;
    } cases[] = {{88, true}, {102, true}, {102.5, true}, {103, false}, {104, false}};
    for (const auto& c : cases) {
        e->set_x(c.x);
        et->set_x(c.x);
        EXPECT_EQ(grid->collide(*m), c.hit) << c.x;
        EXPECT_EQ(m->collide(*grid), c.hit) << c.x;
        EXPECT_EQ(grid->collide(*twin), c.hit) << c.x;
    }
}

}  // namespace
}  // namespace maskstest
