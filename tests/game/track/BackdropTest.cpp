// The track backdrop's placement along the bent track and its tiling, and the horizon's sky
// line. Pictures record their draws instead of drawing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/StillApp.hpp"
#include "../../rovurivo/graphics/drawables/DrawablesSupport.hpp"
#include "TrackFixtures.hpp"
#include "game/graphics/VtBackdrop.hpp"
#include "game/graphics/VtHorizon.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"

using graphics::VtBackdrop;
using graphics::VtHorizon;
using rovurivo::ZAZ;
using graphicstest::RecordingRegion;

namespace {

rovurivo::ImageType img(const std::shared_ptr<RecordingRegion>& r) { return rovurivo::SourceRegion(r); }

// An engine without a stage, so that its first scene's camera is the current camera, and a
// 1280 x 720 screen.
class TrackGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZAZ::reset();
        engine = std::make_shared<rovurivo::Engine>(testsupport::StillApp::maker(), 1280, 720);
        ZAZ::screen->width = 1280;
        ZAZ::screen->height = 720;
        ZAZ::halfWidth = 640;
        ZAZ::halfHeight = 360;
        camera = ZAZ::get_camera();
        ASSERT_TRUE(camera);
    }
    void TearDown() override {
        engine.reset();
        ZAZ::reset();
    }
    std::shared_ptr<rovurivo::Engine> engine;
    std::shared_ptr<rovurivo::Camera> camera;
};

}  // namespace

TEST_F(TrackGraphicsTest, BackdropFollowsTheTrackOffset) {
    // A straight track down the screen: the view centre moves flat by exactly the camera, so a
    // layer of scroll 0 stays put on the screen and one of scroll 1 moves with the world.
    auto level = tracktest::makeLevel(5000, {});
    rovurivo::Entity lg;
    struct Case {
        const char* what;
        double camX, camY, scroll, camScale;
        int lgHeight;
        double pointX, pointY;
        double firstX, firstY;
        std::size_t columns;
    };
    const Case cases[] = {
        {"at the start, lg twice half the height", 0, 0, 0, 1, 720, 0, 0, 0, 0, 3},
        {"scroll 1: no track offset, only the camera", 130, 40, 1, 1, 720, 0, 0, -130, -40, 3},
        {"scroll 0: the full offset cancels the camera", 130, 40, 0, 1, 720, 0, 0, 0, 0, 3},
        {"half the offset", 130, 40, 0.5, 1, 720, 0, 0, -65, -20, 3},
        {"lower level graphics move the picture up", 0, 0, 0, 1, 520, 0, 0, 0, -100, 3},
        {"first column left of the edge", 0, 0, 1, 1, 720, -100, 0, -100, 0, 3},
        {"camera scale", 0, 0, 1, 2, 720, 10, 5, -980, 10, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tile = RecordingRegion::create(500, 100);
        auto back = VtBackdrop::create(&lg, level, img(tile), true, false);
        EXPECT_FALSE(back->pixelSnapping);
        lg.height = c.lgHeight;
        back->scrollX = back->scrollY = c.scroll;
        camera->x = c.camX;
        camera->y = c.camY;
        camera->scale = c.camScale;
        back->doRender({c.pointX, c.pointY}, *camera);
        const auto& calls = *tile->calls;
        ASSERT_EQ(calls.size(), c.columns);
        for (std::size_t k = 0; k < calls.size(); ++k) {
            EXPECT_DOUBLE_EQ(calls[k].v[0], c.firstX + static_cast<double>(k) * 500 * c.camScale);
            EXPECT_DOUBLE_EQ(calls[k].v[1], c.firstY);  // one row only
            EXPECT_DOUBLE_EQ(calls[k].v[2], c.camScale);
            EXPECT_FALSE(calls[k].clip);
            EXPECT_FALSE(calls[k].flexibleLayer);
        }
    }
}

TEST_F(TrackGraphicsTest, BackdropOnABentTrackUsesTheNormalAndTruncatedCells) {
    // A track running right: the view centre lies across the track along -normal = (0, -1).
    auto level = tracktest::makeLevel(5000, {{0, 0}, {1, 0}}, 10);
    rovurivo::Entity lg;
    lg.height = 720;
    auto tile = RecordingRegion::create(500, 100);
    auto back = VtBackdrop::create(&lg, level, img(tile), false, false);
    back->scrollX = back->scrollY = 0;
    back->x = 3;
    back->y = 4;
    camera->x = 50;
    camera->y = 100;
    back->doRender({0, 0}, *camera);
    ASSERT_EQ(tile->calls->size(), 1u);
    EXPECT_NEAR((*tile->calls)[0].v[0], 53, 1e-9);
    EXPECT_NEAR((*tile->calls)[0].v[1], -146, 1e-9);

    // Columns are counted with the cell width truncated: 1501 / 500 needs 4, not 3.
    auto wide = RecordingRegion::create(500, 100);
    auto w = VtBackdrop::create(&lg, level, img(wide), true, true);
    w->scale = 500.7 / 500;
    camera->x = camera->y = 0;
    w->doRender({-221, -30}, *camera);
    ASSERT_EQ(wide->calls->size(), 4u * 8u);  // rows: ceil(750 / 100)
    EXPECT_DOUBLE_EQ((*wide->calls)[0].v[0], -221);
    EXPECT_DOUBLE_EQ((*wide->calls)[0].v[1], -30);
    EXPECT_DOUBLE_EQ((*wide->calls)[4].v[1], -30 + 100 * w->scale);

    // A cell below one pixel is not drawn rather than repeated without end.
    auto tiny = RecordingRegion::create(500, 100);
    auto t = VtBackdrop::create(&lg, level, img(tiny), true, false);
    t->scale = 0.001;
    t->doRender({0, 0}, *camera);
    EXPECT_TRUE(tiny->calls->empty());
}

TEST_F(TrackGraphicsTest, BackdropPixelPerfectIgnoresTheTrackAndFailsWithoutItsParts) {
    auto level = tracktest::makeLevel(5000, {});
    rovurivo::Entity lg;
    lg.height = 720;
    auto tile = RecordingRegion::create(500, 100);
    auto back = VtBackdrop::create(&lg, level, img(tile), true, false);
    back->scrollX = back->scrollY = 0;
    camera->x = 130;
    camera->y = 40;
    camera->pixelSnapping = true;  // drawn as the engine's backdrop: scroll 0 stays put
    back->doRender({0, 0}, *camera);
    ASSERT_FALSE(tile->calls->empty());
    EXPECT_DOUBLE_EQ((*tile->calls)[0].v[0], 0);
    EXPECT_DOUBLE_EQ((*tile->calls)[0].v[1], 0);
    camera->pixelSnapping = false;

    EXPECT_THROW(VtBackdrop::create(nullptr, level, img(tile))->doRender({0, 0}, *camera), std::runtime_error);
    EXPECT_THROW(VtBackdrop::create(&lg, nullptr, img(tile))->doRender({0, 0}, *camera), std::runtime_error);
    auto bare = std::make_shared<entities::CartesianEntity>(nullptr);
    EXPECT_THROW(VtBackdrop::create(&lg, bare, img(tile))->doRender({0, 0}, *camera), std::runtime_error);
    auto noScene = VtBackdrop::create(&lg, level, img(tile));
    rovurivo::Camera own;
    engine.reset();  // no engine, no current scene
    EXPECT_THROW(noScene->doRender({0, 0}, own), std::runtime_error);
}

TEST(HorizonSkyLine, SkyTopForTheLine) {
    struct Case {
        double line;
        bool drawn;
        std::int32_t top;
    };
    const Case cases[] = {
        {300, true, -420}, {900, true, 0}, {0, true, -720}, {-10, false, 0}, {300.7, true, -419},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::int32_t top = 1;
        EXPECT_EQ(VtHorizon::skyTop(c.line, 720, top), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(top, c.top);
        }
    }
}

TEST_F(TrackGraphicsTest, HorizonDrawsUndergroundThenSkyAtTheLine) {
    auto under = RecordingRegion::create(100, 100);
    auto h = VtHorizon::create(static_cast<std::int32_t>(0xFF689BD1u), img(under));
    EXPECT_EQ(h->_widthSky, 1280);
    EXPECT_EQ(h->_heightSky, 720);
    EXPECT_TRUE(h->get_repeatX() && h->get_repeatY());
    ZAZ::width = 640;  // a later resize leaves the sky as it was made
    EXPECT_EQ(VtHorizon::create(0, img(under))->_widthSky, 640);
    EXPECT_EQ(h->_regionSky.region()->get_width(), 1280);

    // The sky picture is swapped for a recorder sharing the underground's log, so the order
    // of the two bands shows.
    h->_regionSky = rovurivo::ImageType(std::make_shared<RecordingRegion>(1280, 720, under->calls));
    h->x = 55;
    h->color = 0x123456;
    h->set_alpha(0.25);
    h->blend = 3;
    h->y = 500;
    h->scrollY = 0.5;
    camera->y = 400;  // line at 10 + 500 - 200 = 310
    camera->scale = 2;
    for (bool snapped : {true, false}) {
        SCOPED_TRACE(snapped);
        under->calls->clear();
        h->pixelSnapping = snapped;
        h->doRender({0, 10}, *camera);
        ASSERT_GE(under->calls->size(), 2u);
        const auto& sky = under->calls->back();
        EXPECT_EQ(sky.v[0], 0);
        EXPECT_EQ(sky.v[1], -410);
        EXPECT_EQ(sky.v[2], 1);
        EXPECT_EQ(sky.v[3], 1);
        EXPECT_EQ(sky.color, 0xFFFFFF);
        EXPECT_EQ(sky.alpha, 1);
        EXPECT_TRUE(sky.smooth);
        EXPECT_EQ(sky.blend, 3);
        EXPECT_EQ((*under->calls)[0].color, 0x123456);  // the underground keeps the tint
    }
    h->y = -200;  // line at 10 - 200 - 200 = -390: above the screen, no sky
    under->calls->clear();
    h->doRender({0, 10}, *camera);
    for (const auto& c : *under->calls) EXPECT_EQ(c.v[2], 2);  // only underground cells, at scale 2
}
