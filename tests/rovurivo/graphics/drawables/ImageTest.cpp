// Image: construction from a region with and without a clip, sizes, origin helpers, the text
// form, the filled-rectangle and circle pictures, and the one draw request a render makes.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DrawablesSupport.hpp"
#include "dynamic/Access.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"

using rovurivo::graphics::Image;
using graphicstest::DrawCall;
using rovurivo::math::Rectangle;
using graphicstest::RecordingRegion;

namespace {

struct ImageTest : graphicstest::EngineState {};

TEST_F(ImageTest, ConstructionDefaultsAndClip) {
    auto region = RecordingRegion::create(32, 16);
    auto img = Image::create(region);
    EXPECT_EQ(img->get_width(), 32);
    EXPECT_EQ(img->get_height(), 16);
    EXPECT_EQ(img->get_sourceRect()->width, 32);
    EXPECT_EQ(img->get_sourceRect()->height, 16);
    EXPECT_EQ(img->angle, 0);
    EXPECT_EQ(img->scale * img->scaleX * img->scaleY, 1);
    EXPECT_FALSE(img->flipX || img->flipY);
    EXPECT_EQ(img->alpha, 1);
    EXPECT_EQ(img->color, 0xFFFFFF);
    EXPECT_EQ(img->toString(), "[rovurivo.graphics.Image 32 x 16]");

    // Zero clip sizes are filled in on the caller's rectangle, which the image then keeps;
    // the picture itself is limited to what the region has.
    auto clip = std::make_shared<Rectangle>(8, 4, 0, 0);
    auto clipped = Image::create(region, clip);
    EXPECT_EQ(clip->width, 32);
    EXPECT_EQ(clip->height, 16);
    EXPECT_EQ(clipped->get_sourceRect(), clip);
    EXPECT_EQ(clipped->get_width(), 24);
    EXPECT_EQ(clipped->get_height(), 12);

    auto none = Image::create();
    EXPECT_FALSE(none->_region);
    EXPECT_EQ(none->get_sourceRect()->width, 1);
    EXPECT_EQ(none->get_width(), 0);
    none->render({0, 0}, *camera);  // nothing to draw, no failure
    EXPECT_THROW(Image::create(nullptr, std::make_shared<Rectangle>(0, 0, 4, 4)), std::runtime_error);
}

// The source rectangle is the one the image was made with, whatever region it shows later: a
// region written by name keeps it, a sprite map's change of frame (setSourceSize) sets it.
TEST_F(ImageTest, SourceRectangleOutlivesARegionChange) {
    const auto sourceOf = [](Image& img) {
        const Rectangle r = img.sourceRectValue();
        return std::vector<double>{r.x, r.y, r.width, r.height};
    };
    auto img = Image::create(RecordingRegion::create(32, 16));
    dynamic::set(dynamic::Dynamic(img), "_region", dynamic::Dynamic(RecordingRegion::create(8, 4)));
    EXPECT_EQ(img->get_width(), 8);
    EXPECT_EQ(sourceOf(*img), (std::vector<double>{0, 0, 32, 16}));
    EXPECT_EQ(img->get_sourceRect()->width, 32);

    auto none = Image::create();
    dynamic::set(dynamic::Dynamic(none), "_region", dynamic::Dynamic(RecordingRegion::create(8, 4)));
    EXPECT_EQ(sourceOf(*none), (std::vector<double>{0, 0, 1, 1}));

    auto framed = Image::create(RecordingRegion::create(32, 16));
    framed->setSourceSize(10, 12);
    EXPECT_EQ(sourceOf(*framed), (std::vector<double>{0, 0, 10, 12}));
    framed->setSourceSize(32, 16);
    EXPECT_EQ(sourceOf(*framed), (std::vector<double>{0, 0, 32, 16}));

    // `_scroll` is stored as written, out of line.
    auto d = dynamic::Dynamic(framed);
    EXPECT_TRUE(dynamic::get(d, "_scroll").toBool());
    dynamic::set(d, "_scroll", dynamic::Dynamic(false));
    EXPECT_FALSE(dynamic::get(d, "_scroll").toBool());
}

TEST_F(ImageTest, OriginHelpersAndScaledSizes) {
    auto odd = Image::create(RecordingRegion::create(5, 7));
    odd->centerOrigin();
    EXPECT_EQ(odd->originX, 2);
    EXPECT_EQ(odd->originY, 3);

    auto img = Image::create(RecordingRegion::create(32, 16));
    img->x = 100;
    img->y = 50;
    img->centerOO();
    EXPECT_EQ(img->originX, 16);
    EXPECT_EQ(img->originY, 8);
    EXPECT_EQ(img->x, 84);
    EXPECT_EQ(img->y, 42);
    img->centerOO();
    EXPECT_EQ(img->x, 84);

    img->scale = 2;
    img->scaleX = 1.5;
    EXPECT_EQ(img->get_scaledWidth(), 96);
    EXPECT_EQ(img->set_scaledWidth(64), 1);
    EXPECT_EQ(img->scaleX, 1);

    // A picture without width cannot be scaled to a width: the scale stays finite.
    auto empty = Image::create(RecordingRegion::create(0, 0));
    empty->scaleX = 3;
    EXPECT_EQ(empty->set_scaledWidth(10), 3);
    EXPECT_EQ(empty->set_scaledHeight(10), 1);
}

TEST_F(ImageTest, FactoriesMakeWhiteTintedPictures) {
    EXPECT_THROW(
        {
            try {
                Image::createRect(0, 10);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Illegal rect, sizes cannot be 0.");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(Image::createRect(10, 0), std::runtime_error);
    try {
        Image::createCircle(0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Illegal circle, radius cannot be 0.");
    }

    auto rect = Image::createRect(20, 10, static_cast<std::int32_t>(0x80FF0000u), 2);
    EXPECT_EQ(rect->get_width(), 20);
    EXPECT_EQ(rect->get_height(), 10);
    EXPECT_EQ(rect->color, 0xFF0000);
    EXPECT_EQ(rect->alpha, 1);
    auto rectRegion = std::dynamic_pointer_cast<rovurivo::graphics::atlas::AtlasRegion>(rect->_region);
    ASSERT_TRUE(rectRegion);
    EXPECT_EQ(rectRegion->_parent->texture->getPixel32(19, 9), 0xFFFFFFFFu);

    auto circle = Image::createCircle(8, 0x00FF00, 0.5);
    EXPECT_EQ(circle->get_width(), 16);
    EXPECT_EQ(circle->get_height(), 16);
    EXPECT_EQ(circle->alpha, 0.5);
    auto tex = std::dynamic_pointer_cast<rovurivo::graphics::atlas::AtlasRegion>(circle->_region)->_parent->texture;
    EXPECT_EQ(tex->getPixel32(8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(tex->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(tex->getPixel32(15, 15) >> 24, 0u);
    // Each picture has its own texture.
    EXPECT_NE(tex, std::dynamic_pointer_cast<rovurivo::graphics::atlas::AtlasRegion>(
                       Image::createCircle(8)->_region)->_parent->texture);
}

// One render: the arguments of the single draw request it makes.
struct RenderCase {
    const char* name;
    double x, y, originX, originY, scale, angle;
    bool flipX, snap;
    double pointX, pointY, camX, camY, camScale;
    bool matrix;
    double expect[6];
};

TEST_F(ImageTest, RenderIssuesOneDrawRequest) {
    const double c90 = std::cos(-M_PI / 2);
    const RenderCase cases[] = {
        {"offset, origin, scale", 10, 20, 16, 8, 2, 0, false, false, 200, 300, 100, 50, 1, false, {78, 254, 2, 2, 0, 0}},
        {"camera zoom", 10, 20, 16, 8, 2, 0, false, false, 200, 300, 100, 50, 2, false, {156, 508, 4, 4, 0, 0}},
        {"flipped keeps its columns", 10, 0, 0, 0, 1, 0, true, false, 200, 0, 100, 0, 1, false, {142, 0, -1, 1, 0, 0}},
        {"flipped about the centre", 0, 0, 16, 8, 1, 0, true, false, 0, 0, 0, 0, 1, false, {16, -8, -1, 1, 0, 0}},
        {"snapped offset", 10.6, 0, 0, 0, 1, 0, false, true, 0, 0, 0, 0, 1, false, {10, 0, 1, 1, 0, 0}},
        {"snapped offset at zoom 2", 10.6, 0, 0, 0, 1, 0, false, true, 0, 0, 0, 0, 2, false, {21, 0, 2, 2, 0, 0}},
        {"snapping rounds down", -0.5, 0, 0, 0, 1, 0, false, true, 0, 0, 0, 0, 1, false, {-1, 0, 1, 1, 0, 0}},
        {"turned about the origin", 0, 0, 16, 8, 1, 90, false, false, 0, 0, 0, 0, 1, true, {-8 + 16 * (1 - c90) - 16, 16, c90, -1, 1, c90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto region = RecordingRegion::create(32, 16);
        auto img = Image::create(region);
        img->x = c.x;
        img->y = c.y;
        img->originX = c.originX;
        img->originY = c.originY;
        img->scale = c.scale;
        img->angle = c.angle;
        img->flipX = c.flipX;
        camera->pixelSnapping = c.snap;
        camera->x = c.camX;
        camera->y = c.camY;
        camera->scale = c.camScale;
        img->doRender({c.pointX, c.pointY}, *camera);
        ASSERT_EQ(region->calls->size(), 1u);
        const DrawCall& d = region->calls->front();
        EXPECT_EQ(d.matrix, c.matrix);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(d.v[i], c.expect[i], 1e-9) << "argument " << i;
    }
}

TEST_F(ImageTest, TurnedPictureKeepsItsOriginPixelInPlace) {
    // Whatever the angle, the origin pixel lands on the owner's position.
    for (double angle : {30.0, 90.0, 200.0, 360.0}) {
        auto region = RecordingRegion::create(32, 16);
        auto img = Image::create(region);
        img->originX = 5;
        img->originY = 3;
        img->scale = 1.5;
        img->angle = angle;
        img->doRender({100, 60}, *camera);
        const auto& v = region->calls->front().v;
        ASSERT_TRUE(region->calls->front().matrix);  // 360 too takes the matrix path
        EXPECT_NEAR(v[2] * 5 + v[4] * 3 + v[0], 100, 1e-9) << angle;
        EXPECT_NEAR(v[3] * 5 + v[5] * 3 + v[1], 60, 1e-9) << angle;
    }
}

TEST_F(ImageTest, ScreenClipFollowsTheDrawPosition) {
    auto region = RecordingRegion::create(32, 16);
    auto img = Image::create(region);
    img->x = 10;
    img->y = 20;
    img->originX = 16;
    img->originY = 8;
    img->scale = 2;
    img->set_clipRect(std::make_shared<Rectangle>(0, 0, 16, 16));
    camera->x = 100;
    camera->y = 50;
    img->doRender({200, 300}, *camera);
    screenScale(2);
    img->doRender({200, 300}, *camera);
    ASSERT_EQ(region->calls->size(), 2u);
    EXPECT_EQ((*region->calls)[0].clip->x, 78);
    EXPECT_EQ((*region->calls)[0].clip->y, 254);
    EXPECT_EQ((*region->calls)[0].clip->width, 16);
    EXPECT_EQ((*region->calls)[1].clip->x, 156);
    EXPECT_EQ((*region->calls)[1].clip->height, 32);
    EXPECT_EQ(img->_point.x, 78);  // the scratch point holds the last position
}

}  // namespace
