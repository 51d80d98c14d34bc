// Metric graphs: the caption's number, and the graph's line scaled and spaced by the buffer.
#include <cmath>
#include <optional>
#include <string>

#include "ConsoleFixture.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/debug/Metric.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/utils/DrawContext.hpp"

namespace {

using rovurivo::debug::Metric;
using rovurivo::debug::Samples;

class MetricTest : public consoletest::ConsoleTest {};

// The number is written by update(), so it runs before the label is read; until then the caption
// is the bare name.
std::string captionOf(const std::shared_ptr<Metric>& m) {
    m->update();
    return m->label->get_text();
}

TEST_F(MetricTest, CaptionShowsTheNewestSampleCutToTwoDecimals) {
    struct Case {
        std::optional<double> sample;
        const char* text;
    };
    // Digits are cut toward zero, not rounded: -1.239 gives -1.23, and 0.29 gives 0.28 because
    // 0.29 times 100 is 28.999999999999996 in a double. -0.005 must read 0 without a minus sign.
    const Case cases[] = {
        {12.3456, "Entities: 12.34"},  {7.0, "Entities: 7"},    {-1.239, "Entities: -1.23"},
        {-0.005, "Entities: 0"},        {60.0, "Entities: 60"}, {59.999999999999986, "Entities: 59.99"},
        {0.29, "Entities: 0.28"},       {1e9, "Entities: 1000000000"},
        {std::nullopt, "Entities: 0"},
    };
    for (const auto& c : cases) {
        auto data = std::make_shared<Samples>(15);
        // The 5 makes a caption read from the wrong end of the buffer fail, and an absent newest
        // sample must give 0 rather than fall back to 5.
        data->push(5.0);
        data->push(c.sample);
        auto m = Metric::create("Entities", data, 0xFF6600, 16);
        EXPECT_EQ(m->label->get_text(), "Entities");
        EXPECT_EQ(captionOf(m), c.text);
    }
    auto empty = Metric::create("Entities", std::make_shared<Samples>(15), 0xFF6600, 16);
    EXPECT_EQ(captionOf(empty), "Entities: 0");
    EXPECT_EQ(empty->width, 160);
    EXPECT_EQ(empty->height, 80);
    EXPECT_DOUBLE_EQ(empty->label->x, 4);
    EXPECT_DOUBLE_EQ(empty->label->y, 4);
    ASSERT_TRUE(Metric::drawContext);
    EXPECT_DOUBLE_EQ(Metric::drawContext->lineThickness, 4);
}

TEST_F(MetricTest, LineSpacedByCapacityAndScaledToTheLargestSample) {
    auto data = std::make_shared<Samples>(15);
    auto m = Metric::create("Memory (MB)", data, 0xFFDD55, 256);
    m->set_x(8);
    m->set_y(100);
    rovurivo::Camera camera;

    // Fewer than two samples draw no line.
    data->push(128.0);
    m->points = {1, 2};
    m->render(camera);
    EXPECT_EQ(m->points.size(), 2u);

    for (int i = 1; i < 5; ++i) data->push(128.0);
    m->render(camera);
    // The points are a flat list of x and y, so sample i sits at 2i and 2i + 1. The x divides by
    // the capacity, not the count: the fifth sample lies at 8 + 160 * 4 / 15, about 50.67.
    ASSERT_EQ(m->points.size(), 10u);
    EXPECT_DOUBLE_EQ(m->points[8], 8 + 160.0 * (4.0 / 15));  // five samples span 4/15 of the box
    EXPECT_DOUBLE_EQ(m->points[9], 100 + 40);                // 128 of 256: half height

    data->push(512.0);  // rescales the whole line in the same frame
    data->push(std::nullopt);
    m->render(camera);
    ASSERT_EQ(m->points.size(), 14u);
    // The oldest 128 moves down from y 140 to y 160, as it is now only 128 / 512 of the height.
    EXPECT_DOUBLE_EQ(m->points[1], 100 + 80 * (1 - 0.25));
    EXPECT_DOUBLE_EQ(m->points[11], 100);       // the largest sample on the top edge
    EXPECT_DOUBLE_EQ(m->points[13], 100 + 80);  // an absent sample on the bottom edge

    // Fifteen pushes fill the capacity and drop all earlier samples. The scale returns to the 256
    // given at creation, not to 64, so the line sits a quarter up, at y 160.
    for (int i = 0; i < 15; ++i) data->push(64.0);  // the 512 has left: back to 256
    m->render(camera);
    ASSERT_EQ(m->points.size(), 30u);
    EXPECT_DOUBLE_EQ(m->points[28], 8 + 160.0 * (14.0 / 15));
    EXPECT_DOUBLE_EQ(m->points[29], 100 + 80 * (1 - 0.25));
}

TEST_F(MetricTest, NoPositiveScaleDrawsOnTheBottomEdge) {
    auto data = std::make_shared<Samples>(15);
    data->push(0.0);
    data->push(-3.0);
    // With a base scale of 0 and no sample above it there is nothing to divide by, and a plain 0 /
    // 0 would make y NaN. The odd indices hold the y values.
    auto m = Metric::create("FPS", data, 0xFF0000, 0);
    rovurivo::Camera camera;
    m->render(camera);
    ASSERT_EQ(m->points.size(), 4u);
    for (std::size_t i = 1; i < 4; i += 2) EXPECT_DOUBLE_EQ(m->points[i], 80);
}

}  // namespace
