// Image: construction from a region with and without a clip, sizes, origin helpers, the text
// form, the filled-rectangle and circle pictures, the one draw request a render makes, and what
// a render of an atlas region queues in a real batch.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "DrawablesSupport.hpp"
#include "dynamic/Access.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"
#include "support/BatchBits.hpp"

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

// Every draw hands the region the picture's shader: the shared default one until another is
// set, upright or turned, clipped or not.
TEST_F(ImageTest, EveryDrawTakesThePicturesShader) {
    const std::shared_ptr<rovurivo::graphics::shader::Shader> standard =
        rovurivo::graphics::shader::TextureShader::get_defaultShader();
    auto custom = std::make_shared<rovurivo::graphics::shader::TextureShader>();
    for (const bool own : {false, true}) {
        for (const double angle : {0.0, 30.0}) {
            for (const bool clipped : {false, true}) {
                SCOPED_TRACE(::testing::Message() << (own ? "own shader" : "default shader") << ", angle " << angle
                                                  << (clipped ? ", clipped" : ""));
                auto region = RecordingRegion::create(32, 16);
                auto img = Image::create(region);
                img->angle = angle;
                if (clipped) img->set_clipRect(std::make_shared<Rectangle>(0, 0, 8, 8));
                if (own) img->set_shader(custom);
                img->doRender({10, 20}, *camera);
                ASSERT_EQ(region->calls->size(), 1u);
                EXPECT_EQ(region->calls->front().shader, own ? custom.get() : standard.get());
            }
        }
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

// A picture that draws through an atlas region's general draws: an image of it takes its own
// general steps, as it does for any picture that is not an atlas region.
class ThroughRegion : public rovurivo::graphics::atlas::IAtlasRegion {
public:
    explicit ThroughRegion(std::shared_ptr<rovurivo::graphics::atlas::AtlasRegion> region)
        : region(std::move(region)) {}
    std::int32_t get_width() const override { return region->get_width(); }
    std::int32_t get_height() const override { return region->get_height(); }
    void draw(double x, double y, double sx, double sy, double angle, std::int32_t color, double alpha,
              const std::shared_ptr<rovurivo::graphics::shader::Shader>& shader, bool smooth, std::int32_t blend,
              const Rectangle* clip, bool flexible) override {
        region->draw(x, y, sx, sy, angle, color, alpha, shader, smooth, blend, clip, flexible);
    }
    void drawMatrix(double tx, double ty, double a, double b, double c, double d, std::int32_t color, double alpha,
                    const std::shared_ptr<rovurivo::graphics::shader::Shader>& shader, bool smooth, std::int32_t blend,
                    const Rectangle* clip, bool flexible) override {
        region->drawMatrix(tx, ty, a, b, c, d, color, alpha, shader, smooth, blend, clip, flexible);
    }
    std::shared_ptr<IAtlasRegion> clip(const Rectangle& r, const rovurivo::math::Vector2* center = nullptr) override {
        return region->clip(r, center);
    }
    std::shared_ptr<rovurivo::graphics::atlas::AtlasRegion> region;
};

// A render of an atlas region queues what the image's general steps queue for it, bit for bit
// (the same commands, triangles, records, counts and bounds, and the same scratch point): for
// plain, placed, scaled, tinted, scrolled, zoomed, flipped, clipped, snapped, turned, culled,
// translucent and non-finite pictures of a plain and a rotated region, into a fresh batch and
// after draws whose command the quad joins (bounds that hold it, also past the view; another
// opacity), or does not (another texture, a triangle chain, a clip rectangle, a full block of
// records), for a shader with and without custom attributes; and the batches stay equal for the
// picture's next render.
TEST_F(ImageTest, RenderOfAnAtlasRegionQueuesWhatTheGeneralStepsQueue) {
    using rovurivo::Camera;
    using rovurivo::graphics::atlas::AtlasData;
    using rovurivo::graphics::atlas::AtlasRegion;
    using rovurivo::graphics::hardware::DrawCommandBatch;
    using rovurivo::graphics::hardware::Texture;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto data = AtlasData::create(Texture::create(60, 36));
    auto other = AtlasData::create(Texture::create(16, 16));
    // The shared default shader (the graphic holds none), one of the same sources set on the
    // picture, and one with custom attributes.
    const std::shared_ptr<rovurivo::graphics::shader::Shader> standard =
        rovurivo::graphics::shader::TextureShader::get_defaultShader();
    auto plain = std::make_shared<rovurivo::graphics::shader::TextureShader>();
    auto shaded = std::make_shared<rovurivo::graphics::shader::TextureShader>();
    shaded->setVertexAttribData("aExtra", {1, 2, 3}, 1);

    struct Case {
        const char* what;
        std::function<void(Image&, Camera&)> set;
    };
    const Case cases[] = {
        {"plain", [](Image& i, Camera&) { i.x = 100; i.y = 200; }},
        {"placed, scaled and tinted",
         [](Image& i, Camera&) {
             i.x = 10.25, i.y = 300.5, i.originX = 4, i.originY = 2, i.scale = 1.5, i.scaleX = 0.75, i.scaleY = 3;
             i.set_color(0x123456);
             i.set_alpha(0.5);
         }},
        {"scrolled, zoomed, on a scaled screen",
         [](Image& i, Camera& c) {
             i.x = 90, i.y = 80, i.scrollX = 0.5, i.scrollY = 2;
             c.x = 30, c.y = -20, c.scale = 2, c.scaleX = 1.25;
             screenScale(1.5);
         }},
        {"flipped across", [](Image& i, Camera&) { i.x = 100, i.y = 100, i.originX = 3, i.flipX = true; }},
        {"flipped down", [](Image& i, Camera&) { i.x = 100, i.y = 100, i.flipY = true; }},
        {"clipped",
         [](Image& i, Camera&) {
             i.x = 100, i.y = 100;
             i.set_clipRect(std::make_shared<Rectangle>(2, 2, 8, 8));
         }},
        {"snapped", [](Image& i, Camera&) { i.x = 100.6, i.y = 100.4, i.pixelSnapping = true; }},
        {"snapped by the camera", [](Image& i, Camera& c) { i.x = 100.6, i.y = 100.4, c.pixelSnapping = true; }},
        {"turned", [](Image& i, Camera&) { i.x = 100, i.y = 100, i.angle = 30; }},
        {"at a negative scale", [](Image& i, Camera&) { i.x = 100, i.y = 100, i.scale = -1; }},
        {"at a negative scale across the view's edge",
         [](Image& i, Camera&) { i.x = 1290, i.y = 100, i.scaleX = -1; }},
        {"at scale 0", [](Image& i, Camera&) { i.x = 100, i.y = 100, i.scale = 0; }},
        {"transparent", [](Image& i, Camera&) { i.x = 100, i.y = 100, i.set_alpha(0); }},
        {"out of view", [](Image& i, Camera&) { i.x = 5000, i.y = 100; }},
        {"left of the view", [](Image& i, Camera&) { i.x = -40, i.y = 300; }},
        {"across the view's edge", [](Image& i, Camera&) { i.x = -5, i.y = 300; }},
        {"at a NaN position", [nan](Image& i, Camera&) { i.x = nan, i.y = 100; }},
        {"at a NaN scale", [nan](Image& i, Camera&) { i.x = 100, i.y = 100, i.scaleY = nan; }},
    };
    // Before the picture: nothing; quads of its state whose bounds hold most cases, inside the
    // view or reaching past it, of another opacity or clipped; a quad of another texture; a
    // triangle; a full first block of records.
    enum class Start { Fresh, Wide, PastTheView, OtherOpacity, OtherTexture, Triangle, Clipped, FullBlock };
    const Rectangle clip(0, 0, 640, 720);
    for (const std::shared_ptr<rovurivo::graphics::shader::Shader>& shader :
         {standard, std::shared_ptr<rovurivo::graphics::shader::Shader>(plain),
          std::shared_ptr<rovurivo::graphics::shader::Shader>(shaded)}) {
        for (const bool rotated : {false, true}) {
            auto region = AtlasRegion::create(data, Rectangle(3, 4, 20, 10));
            region->rotated = rotated;
            for (const Start start : {Start::Fresh, Start::Wide, Start::PastTheView, Start::OtherOpacity,
                                      Start::OtherTexture, Start::Triangle, Start::Clipped, Start::FullBlock}) {
                for (const Case& c : cases) {
                    SCOPED_TRACE(::testing::Message() << c.what << (shader == shaded ? ", custom attributes" : shader == standard ? ", default shader" : "")
                                                      << (rotated ? ", rotated" : "") << ", start "
                                                      << static_cast<int>(start));
                    DrawCommandBatch batches[2];
                    std::vector<std::uint64_t> points[2];
                    for (int k = 0; k < 2; ++k) {
                        DrawCommandBatch& batch = batches[k];
                        AtlasData::startScene(&batch);
                        batch.visibleArea.setTo(0, 0, 1280, 720);
                        const auto quad = [&](AtlasData& d, double x, double y, double alpha,
                                              const Rectangle* within = nullptr, double scale = 1) {
                            d.prepareTileMatrix(Rectangle(0, 0, 8, 8), x, y, scale, 0, 0, scale, 0xFFFFFF, alpha,
                                                shader, true, 1, within);
                        };
                        if (start == Start::Wide) {
                            quad(*data, 0, 0, 1);
                            quad(*data, 1272, 712, 1);
                        }
                        if (start == Start::PastTheView) {
                            quad(*data, -50, -50, 1, nullptr, 8);
                            quad(*data, 1270, 710, 1, nullptr, 8);
                        }
                        if (start == Start::OtherOpacity) {
                            quad(*data, 0, 0, 0.25);
                            quad(*data, 1272, 712, 0.25);
                        }
                        if (start == Start::OtherTexture) quad(*other, 50, 50, 1);
                        if (start == Start::Triangle)
                            data->prepareTriangle(0, 0, 0, 0, 1272, 0, 1, 0, 0, 712, 0, 1, 0xFFFFFF, 1, shader, true, 1,
                                                  nullptr);
                        if (start == Start::Clipped) {
                            quad(*data, 0, 0, 1, &clip);
                            quad(*data, 1272, 712, 1, &clip);
                        }
                        if (start == Start::FullBlock)
                            for (int i = 0; i < 64; ++i) quad(*data, i * 10, 400, 1);
                        screenScale(1);
                        camera->x = camera->y = 0;
                        camera->scale = camera->scaleX = camera->scaleY = 1;
                        camera->pixelSnapping = false;
                        auto img = k == 0 ? Image::create(region)
                                          : Image::create(std::make_shared<ThroughRegion>(region));
                        img->set_shader(shader);
                        c.set(*img, *camera);
                        img->doRender({0, 0}, *camera);
                        points[k] = {std::bit_cast<std::uint64_t>(img->_point.x),
                                     std::bit_cast<std::uint64_t>(img->_point.y)};
                        img->x += 30;
                        img->doRender({0, 0}, *camera);
                    }
                    AtlasData::startScene(nullptr);
                    EXPECT_EQ(points[0], points[1]);
                    EXPECT_EQ(testsupport::batchBits(batches[0]), testsupport::batchBits(batches[1]));
                }
            }
        }
    }
}

}  // namespace
