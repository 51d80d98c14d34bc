// Backdrop: the tiles drawn to cover the screen, wrapping of the start, snapped tile edges,
// the origin under zoom, and the sizes that would divide by zero.

#include <gtest/gtest.h>

#include "DrawablesSupport.hpp"
#include "rovurivo/graphics/tile/Backdrop.hpp"

using rovurivo::graphics::tile::Backdrop;
using graphicstest::RecordingRegion;

namespace {

struct BackdropTest : graphicstest::EngineState {
    std::shared_ptr<RecordingRegion> tile = RecordingRegion::create(100, 50);
    std::shared_ptr<Backdrop> back = Backdrop::create(tile);
    const std::vector<graphicstest::DrawCall>& calls() const { return *tile->calls; }
};

TEST_F(BackdropTest, DefaultsAndRepeatFlags) {
    EXPECT_TRUE(back->pixelSnapping);
    EXPECT_TRUE(back->get_repeatX() && back->get_repeatY());
    EXPECT_EQ(back->_width, 100);
    EXPECT_THROW(Backdrop::create(rovurivo::SourceRegion()), std::runtime_error);

    auto single = Backdrop::create(tile, false, false);
    single->pixelSnapping = false;
    single->doRender({-30, 20}, *camera);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].v[0], -30);
    EXPECT_EQ(calls()[0].v[1], 20);

    auto odd = Backdrop::create(RecordingRegion::create(101, 51));
    odd->scale = 3;
    odd->centerOrigin();
    EXPECT_EQ(odd->originX, 50.5);
    EXPECT_EQ(odd->originY, 25.5);
}

TEST_F(BackdropTest, TilesCoverTheScreenUnderCameraScroll) {
    back->pixelSnapping = false;
    back->set_clipRect(std::make_shared<rovurivo::math::Rectangle>(0, 0, 5, 5));  // not used by a backdrop
    back->flexibleLayer = true;
    struct Case {
        double pointX, camX, camY;
        double firstX, firstY;
        std::size_t columns, rows;
    };
    const Case cases[] = {
        {-30, 0, 0, -30, 0, 14, 15},
        {250, 0, 0, -50, 0, 14, 15},
        {0, 0, 0, 0, 0, 13, 15},       // on a tile edge: not moved
        {0, 130, 20, -30, -20, 14, 15},  // the camera scrolls the tiles the other way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointX);
        tile->calls->clear();
        camera->x = c.camX;
        camera->y = c.camY;
        back->doRender({c.pointX, 0}, *camera);
        ASSERT_EQ(calls().size(), c.columns * c.rows);
        EXPECT_EQ(calls()[0].v[0], c.firstX);
        EXPECT_EQ(calls()[0].v[1], c.firstY);
        // Rows outer, columns inner; every tile unclipped and on no flexible layer.
        EXPECT_EQ(calls()[1].v[0], c.firstX + 100);
        EXPECT_EQ(calls()[c.columns].v[1], c.firstY + 50);
        EXPECT_EQ(calls().back().v[0], c.firstX + 100 * static_cast<double>(c.columns - 1));
        EXPECT_FALSE(calls()[0].clip);
        EXPECT_FALSE(calls()[0].flexibleLayer);
    }
}

TEST_F(BackdropTest, SnappedEdgesMeetWithoutGaps) {
    auto narrow = RecordingRegion::create(10, 10);
    auto b = Backdrop::create(narrow, true, false);
    b->scale = 1.25;
    rovurivo::ZAZ::screen->width = 100;
    b->doRender({0, 0}, *camera);
    const auto& c = *narrow->calls;
    ASSERT_EQ(c.size(), 9u);  // ceil(100 / 12): the divisor is the truncated tile size
    const double x[] = {0, 12, 25, 37}, sx[] = {1.2, 1.3, 1.2, 1.3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(c[i].v[0], x[i]) << i;
        EXPECT_DOUBLE_EQ(c[i].v[2], sx[i]) << i;
        if (i > 0) {
            EXPECT_DOUBLE_EQ(c[i].v[0], c[i - 1].v[0] + c[i - 1].v[2] * 10) << i;
        }
    }
}

TEST_F(BackdropTest, OriginStaysInPlaceWhenTheCameraZooms) {
    // A single tile with its origin at its centre, drawn at the world point (200, 100): its
    // centre lands on that point's screen position at every zoom, in both drawing forms (an
    // origin left out of the zoom would be off by 25 pixels at zoom 0.5).
    for (bool snapped : {false, true}) {
        for (double zoom : {1.0, 2.0, 0.5}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " snapped " << snapped);
            tile->calls->clear();
            auto b = Backdrop::create(tile, false, false);
            b->pixelSnapping = snapped;
            b->centerOrigin();
            camera->scale = zoom;
            b->doRender({200, 100}, *camera);
            ASSERT_EQ(calls().size(), 1u);
            const auto& d = calls()[0];
            // Within the pixel that snapping may take off.
            const double tolerance = snapped ? 1 : 1e-9;
            EXPECT_NEAR(d.v[0] + 50 * d.v[2], 200 * zoom, tolerance);
            EXPECT_NEAR(d.v[1] + 25 * d.v[3], 100 * zoom, tolerance);
        }
    }
}

TEST_F(BackdropTest, DegenerateSizesDrawNothing) {
    back->scale = 0;
    back->doRender({0, 0}, *camera);
    back->pixelSnapping = false;
    back->doRender({0, 0}, *camera);
    EXPECT_TRUE(calls().empty());

    back->scale = 0.005;  // below one pixel: the snapped form's divisor truncates to 0
    back->pixelSnapping = true;
    back->doRender({0, 0}, *camera);
    EXPECT_TRUE(calls().empty());

    auto empty = RecordingRegion::create(0, 0);
    auto none = Backdrop::create(empty, false, false);
    none->doRender({0, 0}, *camera);
    none->pixelSnapping = false;
    none->doRender({0, 0}, *camera);
    EXPECT_TRUE(empty->calls->empty());
}

}  // namespace
