// Atlas data, regions, resolution sets and the atlas base, drawn into a real batch and read
// back as triangles.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "AtlasTestSupport.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/AtlasRegionDraw.hpp"
#include "rovurivo/graphics/atlas/AtlasResolutions.hpp"

using namespace atlas_test;

namespace {

using Corners = std::vector<Point>;

struct AtlasDataDraw : DrawFixture {};
struct RegionDraw : DrawFixture {};
struct ResolutionsDraw : DrawFixture {};

}  // namespace

TEST_F(AtlasDataDraw, TextureCoordinatesAreFractionsOfTheCurrentSize) {
    auto data = AtlasData::create(makeTexture(256, 128), "sheet");
    data->prepareTile(Rectangle(32, 16, 64, 32), 0, 0, 1, 1, 0, 0xFFFFFF, 1, shader, false, 1, nullptr);
    const auto t = triangles();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].uvx1, 0.125);
    EXPECT_EQ(t[0].uvy1, 0.125);
    EXPECT_EQ(t[0].uvx2, 0.375);
    EXPECT_EQ(t[0].uvy3, 0.375);
    EXPECT_EQ(t[1].uvx3, 0.375);
    EXPECT_EQ(t[1].uvy3, 0.375);
    EXPECT_EQ(data->toString(), "sheet");
    EXPECT_EQ(AtlasDataType::fromTexture(makeTexture(4, 4))->toString(), "AtlasData");
}

TEST_F(AtlasDataDraw, CornersByPositionScaleAndAngle) {
    struct Case {
        double x, y, sx, sy, angle;
        Corners expected;  // top-left, top-right, bottom-left, bottom-right of the rectangle
    };
    const Case cases[] = {
        {5, 7, 2, 3, 0, {{5, 7}, {25, 7}, {5, 67}, {25, 67}}},
        {100, 50, 1, 1, 90, {{100, 50}, {100, 40}, {120, 50}, {120, 40}}},
        {100, 100, 2, 1, 90, {{100, 100}, {100, 90}, {140, 100}, {140, 90}}},
        {10, 10, -1, 1, 0, {{10, 10}, {0, 10}, {10, 30}, {0, 30}}},
    };
    auto data = AtlasData::create(makeTexture(64, 64));
    for (const Case& c : cases) {
        clear();
        data->prepareTile(Rectangle(0, 0, 10, 20), c.x, c.y, c.sx, c.sy, c.angle, 0xFFFFFF, 1, shader, false, 1,
                          nullptr);
        EXPECT_EQ(corners(), c.expected) << "angle " << c.angle << " scale " << c.sx << "x" << c.sy;
    }
    // Through a matrix: the first triangle is top-left, top-right, bottom-left; the second
    // bottom-left, top-right, bottom-right.
    clear();
    data->prepareTileMatrix(Rectangle(0, 0, 20, 10), 100, 50, 1, 0, 0, 1, 0x336699, 0.5, shader, false, 1, nullptr);
    const auto t = triangles();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(Point({t[1].tx1, t[1].ty1}), Point({100, 60}));
    EXPECT_EQ(Point({t[1].tx2, t[1].ty2}), Point({120, 50}));
    EXPECT_EQ(corners(), (Corners{{100, 50}, {120, 50}, {100, 60}, {120, 60}}));
    EXPECT_EQ(t[1].color, 0x7F336699);  // the vertex colour word: opacity 0.5 as 127 over the colour
    EXPECT_EQ(t[1].alpha, 0.5);
}

TEST_F(AtlasDataDraw, NothingIsQueuedWithoutOpacityOrWithoutABatch) {
    auto data = AtlasData::create(makeTexture(8, 8));
    for (double alpha : {0.0, -1.0, std::nan("")}) {
        data->prepareTile(Rectangle(0, 0, 8, 8), 0, 0, 1, 1, 0, 0xFFFFFF, alpha, shader, false, 1, nullptr);
        data->prepareTriangle(0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0xFFFFFF, alpha, shader, false, 1, nullptr);
    }
    EXPECT_EQ(batch.head.command, nullptr);
    // Outside a scene's render there is no batch: drawing is a no-op, not a crash.
    AtlasData::startScene(nullptr);
    data->prepareTile(Rectangle(0, 0, 8, 8), 0, 0, 1, 1, 0, 0xFFFFFF, 1, shader, false, 1, nullptr);
}

TEST_F(AtlasDataDraw, WithoutTextureTheCoordinatesAreTheRectangleSize) {
    auto data = AtlasData::create(nullptr);
    EXPECT_EQ(data->width, 0);
    EXPECT_EQ(data->height, 0);
    data->prepareTileMatrix(Rectangle(3, 4, 10, 20), 0, 0, 1, 0, 0, 1, 0xFFFFFF, 1, shader, false, 1, nullptr);
    const auto t = triangles();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].uvx1, 0);
    EXPECT_EQ(t[0].uvy1, 0);
    EXPECT_EQ(t[1].uvx3, 10);
    EXPECT_EQ(t[1].uvy3, 20);
}

TEST_F(RegionDraw, SizeCopyAndTextForm) {
    auto data = AtlasData::create(makeTexture(64, 64));
    Rectangle rect(1, 2, 10.9, 3.5);
    auto region = data->createRegion(rect);
    rect.setTo(0, 0, 99, 99);
    EXPECT_EQ(region->get_width(), 10);
    EXPECT_EQ(region->get_height(), 3);
    EXPECT_EQ(region->get_x(), 1);
    EXPECT_FALSE(region->rotated);
    EXPECT_EQ(region->_parent, data);
    EXPECT_EQ(AtlasRegion::create(data, Rectangle(0, 0, -2.5, 1))->get_width(), -2);
    EXPECT_EQ(region->toString(), "[AtlasRegion Rectangle]");
}

TEST_F(RegionDraw, ClipLimitsRightAndBottomEdgesOnly) {
    auto data = AtlasData::create(makeTexture(128, 128));
    auto region = AtlasRegion::create(data, Rectangle(32, 64, 16, 16));
    region->rotated = true;
    struct Case {
        Rectangle clip, expected;
    };
    const Case cases[] = {
        {{4, 4, 8, 8}, {36, 68, 8, 8}},   {{10, 0, 10, 20}, {42, 64, 6, 16}}, {{20, 0, 5, 5}, {52, 64, 0, 5}},
        {{-4, 0, 8, 8}, {28, 64, 8, 8}},  {{8, 0, 8, 16}, {40, 64, 8, 16}},
    };
    for (const Case& c : cases) {
        const Rectangle before = c.clip;
        auto clipped = std::dynamic_pointer_cast<AtlasRegion>(region->clip(c.clip));
        ASSERT_TRUE(clipped);
        const Rectangle& r = clipped->get_rect();
        EXPECT_EQ((std::vector<double>{r.x, r.y, r.width, r.height}),
                  (std::vector<double>{c.expected.x, c.expected.y, c.expected.width, c.expected.height}));
        EXPECT_FALSE(clipped->rotated);
        EXPECT_EQ(clipped->_parent, data);
        EXPECT_EQ(c.clip.width, before.width);
    }
}

// A rotated region keeps its corner: draw turns it 90 degrees more, drawMatrix turns the
// matrix's edge vectors a quarter the other way, so with equal rotation the two lie half a turn
// apart.
// The inline draw the drawables use at the angle 0 queues what draw queues at that angle, bit for
// bit, and for a region that is not rotated what the matrix draw queues for the same placement,
// whose texture coordinates are worked out for the quad (the upright draws take the ones the
// region keeps, also after its rectangle is replaced): plain and rotated regions, flipped,
// transparent, clipped, and with a NaN position, in a texture whose sizes are not powers of two.
TEST_F(RegionDraw, InlineUprightDrawIsDrawAtTheAngleZero) {
    auto data = AtlasData::create(makeTexture(60, 36));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Rectangle clip(1, 2, 30, 40);
    struct Case {
        double x, y, scaleX, scaleY, alpha;
        const Rectangle* clip;
    };
    const Case cases[] = {{100, 50, 1, 1, 1, nullptr},   {-3.25, 7.5, -2, 0.5, 0.5, nullptr},
                          {10, 10, 1, -1, 0, nullptr},    {10, 10, 3, 3, 1, &clip},
                          {nan, 10, 1, 1, 1, nullptr},    {0, -0.0, -0.0, 1, 0.25, nullptr}};
    const auto bits = [&] {
        std::vector<std::uint32_t> out;
        for (const DrawTriangle& t : triangles())
            for (const float f : {t.tx1, t.ty1, t.uvx1, t.uvy1, t.tx2, t.ty2, t.uvx2, t.uvy2, t.tx3, t.ty3, t.uvx3,
                                  t.uvy3, t.alpha})
                out.push_back(std::bit_cast<std::uint32_t>(f));
        for (const DrawTriangle& t : triangles()) out.push_back(static_cast<std::uint32_t>(t.color));
        return out;
    };
    for (const bool rotated : {false, true}) {
        for (const bool replaced : {false, true}) {
            auto region = AtlasRegion::create(data, Rectangle(3, 4, 20, 10));
            region->rotated = rotated;
            if (replaced) region->set_rect(Rectangle(7, 5, 13, 11));
            ASSERT_TRUE(region->isAtlasRegion());
            for (const Case& c : cases) {
                SCOPED_TRACE(::testing::Message() << rotated << " " << replaced << " " << c.x << " " << c.scaleX);
                clear();
                std::shared_ptr<IAtlasRegion> general = region;
                if (rotated)
                    general->draw(c.x, c.y, c.scaleX, c.scaleY, 0, 0x123456, c.alpha, shader, false, 1, c.clip);
                else
                    general->drawMatrix(c.x, c.y, c.scaleX, 0, 0, c.scaleY, 0x123456, c.alpha, shader, false, 1,
                                        c.clip);
                const auto expected = bits();
                clear();
                general->draw(c.x, c.y, c.scaleX, c.scaleY, 0, 0x123456, c.alpha, shader, false, 1, c.clip);
                EXPECT_EQ(bits(), expected);
                clear();
                region->drawUpright(c.x, c.y, c.scaleX, c.scaleY, 0x123456, c.alpha, shader, false, 1, c.clip,
                                    false);
                EXPECT_EQ(bits(), expected);
            }
        }
    }
}

TEST_F(RegionDraw, RotatedRegionIsTurnedAQuarterAboutItsCorner) {
    auto data = AtlasData::create(makeTexture(64, 64));
    auto region = AtlasRegion::create(data, Rectangle(0, 0, 20, 10));
    region->rotated = true;

    region->draw(100, 50, shader, false, 1, nullptr);
    // The width edge runs up from the corner, the height edge to the right.
    EXPECT_EQ(corners(), (Corners{{100, 50}, {100, 30}, {110, 50}, {110, 30}}));
    clear();
    // Through the identity the width edge runs down, the height edge to the left: the quad
    // covers x 90..100 and y 50..70.
    region->drawMatrix(100, 50, 1, 0, 0, 1, shader, false, 1, nullptr);
    EXPECT_EQ(corners(), (Corners{{100, 50}, {100, 70}, {90, 50}, {90, 70}}));

    // At angle 30 exactly the quad of the unrotated region at 120.
    clear();
    region->draw(100, 50, 1, 1, 30, 0xFFFFFF, 1, shader, false, 1, nullptr);
    const Corners turned = corners();
    clear();
    region->rotated = false;
    region->draw(100, 50, 1, 1, 120, 0xFFFFFF, 1, shader, false, 1, nullptr);
    EXPECT_EQ(turned, corners());

    struct Case {
        double tx, ty, a, b, c, d;
    };
    for (const Case& m : {Case{100, 50, 1, 0, 0, 1}, Case{7, 9, 2, 0.5, -1, 3}, Case{-4, 12, 0, -1, 1, 0}}) {
        // Through any matrix: the unrotated region through (-b, a, -d, c).
        clear();
        region->rotated = false;
        region->drawMatrix(m.tx, m.ty, -m.b, m.a, -m.d, m.c, shader, false, 1, nullptr);
        const Corners expected = corners();
        clear();
        region->rotated = true;
        region->drawMatrix(m.tx, m.ty, m.a, m.b, m.c, m.d, shader, false, 1, nullptr);
        EXPECT_EQ(corners(), expected) << "matrix " << m.a << " " << m.b << " " << m.c << " " << m.d;
    }

    // With an even scale and a rotation, draw and drawMatrix lie half a turn apart about the corner.
    struct Turn {
        double angle, scale;
    };
    for (const Turn& t : {Turn{0, 1}, Turn{30, 1}, Turn{90, 2}, Turn{-45, 1.5}}) {
        clear();
        region->draw(100, 50, t.scale, t.scale, t.angle, 0xFFFFFF, 1, shader, false, 1, nullptr);
        const Corners byDraw = corners();
        clear();
        const double th = t.angle * std::numbers::pi / 180, cs = t.angle == 0 ? 1 : std::cos(th),
                     sn = t.angle == 0 ? 0 : std::sin(th);
        region->drawMatrix(100, 50, cs * t.scale, -(sn * t.scale), sn * t.scale, cs * t.scale, 0xFFFFFF, 1, shader,
                           false, 1, nullptr);
        const Corners byMatrix = corners();
        ASSERT_EQ(byDraw.size(), byMatrix.size());
        for (std::size_t i = 0; i < byDraw.size(); ++i) {
            EXPECT_NEAR(byDraw[i].x - 100, 100 - byMatrix[i].x, 1e-4) << "angle " << t.angle << " corner " << i;
            EXPECT_NEAR(byDraw[i].y - 50, 50 - byMatrix[i].y, 1e-4) << "angle " << t.angle << " corner " << i;
        }
    }

    // An unrotated region through the identity matrix.
    clear();
    region->rotated = false;
    region->drawMatrix(100, 50, 1, 0, 0, 1, shader, false, 1, nullptr);
    EXPECT_EQ(corners(), (Corners{{100, 50}, {120, 50}, {100, 60}, {120, 60}}));
}

TEST_F(ResolutionsDraw, PicksTheRegionForTheScale) {
    auto data = AtlasData::create(makeTexture(1000, 1000));
    auto r100 = AtlasRegion::create(data, Rectangle(0, 0, 100, 50));
    auto r200 = AtlasRegion::create(data, Rectangle(0, 0, 200, 100));
    auto r400 = AtlasRegion::create(data, Rectangle(0, 0, 400, 200));
    AtlasResolutions set({r100, r400, r200});
    EXPECT_EQ(set.base, r100);
    EXPECT_EQ(set.get_width(), 100);
    EXPECT_EQ(set.regions, (std::vector{r100, r200, r400}));
    struct Case {
        double scale;
        std::shared_ptr<AtlasRegion> expected;
    };
    for (const Case& c : {Case{0.5, r100}, Case{1.0, r200}, Case{1.5, r200}, Case{2.0, r400}, Case{10, r400},
                          Case{std::nan(""), r400}}) {
        EXPECT_EQ(set.regionForScale(c.scale), c.expected) << c.scale;
    }
    // Drawn at 1.5 the 200-pixel region is drawn at 0.75: 150 pixels wide like the base at 1.5.
    set.draw(0, 0, 1.5, 1.5, 0, 0xFFFFFF, 1, shader, false, 1, nullptr);
    EXPECT_EQ(corners(), (Corners{{0, 0}, {150, 0}, {0, 75}, {150, 75}}));
    EXPECT_EQ(triangles()[0].uvx2, 0.2f);  // texture coordinates are queued as floats
    // Mirroring survives; only the magnitudes choose.
    clear();
    set.draw(0, 0, -2, 1, 0, 0xFFFFFF, 1, shader, false, 1, nullptr);
    EXPECT_EQ(corners(), (Corners{{0, 0}, {-200, 0}, {0, 50}, {-200, 50}}));
    EXPECT_EQ(triangles()[0].uvx2, 0.4f);
    // Through a matrix turned 90 degrees at scale 2: the 400-pixel region at 0.5.
    clear();
    set.drawMatrix(0, 0, 0, -2, 2, 0, shader, false, 1, nullptr);
    EXPECT_EQ(corners(), (Corners{{0, 0}, {0, -200}, {100, 0}, {100, -200}}));
    EXPECT_EQ(set.toString(), "[AtlasResolutions for [AtlasRegion Rectangle] x 3 resolutions]");
}

TEST_F(ResolutionsDraw, BaseAspectRatioAndErrors) {
    auto data = AtlasData::create(makeTexture(2000, 2000));
    auto region = [&](double w, double h) { return AtlasRegion::create(data, Rectangle(0, 0, w, h)); };

    // The base is the first region, even when it is not the narrowest.
    auto r200 = region(200, 200), r100 = region(100.9, 100.9);
    AtlasResolutions set({r200, r100});
    EXPECT_EQ(set.base, r200);
    EXPECT_EQ(set.regions.front(), r100);
    EXPECT_EQ(set.regionForScale(0.4), r100);

    AtlasResolutions square({region(1000, 1000)});
    EXPECT_NO_THROW(square.addResolution(region(1001, 1000)));
    EXPECT_NO_THROW(square.addResolution(region(500, 500)));
    try {
        square.addResolution(region(1002, 1000));
        FAIL() << "a different aspect ratio was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "All AtlasRegions in an AtlasResolutions set must have the same aspect ratio: "
                     "[AtlasRegion Rectangle] [AtlasRegion Rectangle]");
    }
    EXPECT_EQ(square.regions.size(), 3u);
    try {
        AtlasResolutions empty({});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can't create an AtlasResolutions set with no AtlasRegions");
    }

    // Clipping scales the clip rectangle into each region's pixels.
    auto small = region(100, 100), big = AtlasRegion::create(data, Rectangle(500, 500, 200, 200));
    AtlasResolutions pair({small, big});
    const Rectangle clipRect(10, 10, 20, 20);
    const rovurivo::math::Vector2 center{5, 5};
    auto clipped = std::dynamic_pointer_cast<AtlasResolutions>(pair.clip(clipRect, &center));
    ASSERT_TRUE(clipped);
    ASSERT_EQ(clipped->regions.size(), 2u);
    EXPECT_EQ(clipped->base->get_rect().x, 10);
    EXPECT_EQ(clipped->base->get_rect().width, 20);
    EXPECT_EQ(clipped->regions[1]->get_rect().x, 520);
    EXPECT_EQ(clipped->regions[1]->get_rect().width, 40);
}

TEST(AtlasBase, WholeImageRegionsAndSizes) {
    auto data = AtlasData::create(makeTexture(64, 32));
    Atlas one(data), two(data);
    EXPECT_EQ(one.get_width(), 64);
    EXPECT_EQ(two.get_height(), 32);
    auto a = Atlas::loadImageAsRegion(data), b = Atlas::loadImageAsRegion(data);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->_parent, b->_parent);
    EXPECT_EQ(a->get_width(), 64);
    EXPECT_EQ(a->get_height(), 32);
    EXPECT_EQ(Atlas::loadImageAsRegion(AtlasData::create(nullptr))->get_width(), 0);
    EXPECT_FALSE(Atlas::smooth());
}
