// Colour words: channels read with unsigned shifts, building and analysing colours, lerp,
// multiply and the alpha byte.

#include <gtest/gtest.h>

#include "rovurivo/utils/Color.hpp"

using rovurivo::utils::Color;

namespace {

// Nothing is masked: a channel outside 0..255 spills into its neighbours, so expected values must
// pass bytes. The alpha byte stays 0.
std::int32_t rgb(std::int32_t r, std::int32_t g, std::int32_t b) { return (r << 16) | (g << 8) | b; }

TEST(Color, ChannelsUseUnsignedShifts) {
    // As a signed word this is negative: a signed shift right by 24 would give -1, not 255.
    const Color opaque = static_cast<std::int32_t>(0xFF000000u);
    EXPECT_EQ(opaque.get_a(), 255);
    EXPECT_DOUBLE_EQ(opaque.get_alpha(), 1.0);
    const Color c = 0x00FF8000;
    EXPECT_EQ(c.get_r(), 255);
    EXPECT_EQ(c.get_g(), 128);
    EXPECT_EQ(c.get_b(), 0);
}

TEST(Color, Building) {
    struct Case { Color got; std::int32_t want; };
    // Integer channels wrap to their low byte: 256 becomes 0 and -1 becomes 255. Halves differ by
    // builder: float 0.5 gives 128, while HSV value 0.5 gives 127 (127.5 cut). Hue 1 meets hue 0
    // at red, and a hue below 0 gives black.
    const Case cases[] = {
        {Color::getColorRGB(256, 0, 0), 0},
        {Color::getColorRGB(-1, 0, 0), 0xFF0000},
        {Color::getColorRGB(), 0},
        {Color::getColorRGBFloat(1, 0.5, 0), 0xFF8000},
        {Color::getColorHSV(0, 1, 1), 0xFF0000},
        {Color::getColorHSV(1.0 / 3, 1, 1), 0x00FF00},
        {Color::getColorHSV(0.5, 1, 1), 0x00FFFF},
        {Color::getColorHSV(2.0 / 3, 1, 1), 0x0000FF},
        {Color::getColorHSV(1, 1, 1), 0xFF0000},
        {Color::getColorHSV(0, 0, 0.5), rgb(127, 127, 127)},
        {Color::getColorHSV(0.1, 0.5, 0.8), rgb(204, 163, 102)},
        {Color::getColorHSV(-0.01, 1, 1), 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(static_cast<std::int32_t>(cases[i].got), cases[i].want) << "case " << i;
    }
}

TEST(Color, Analysis) {
    EXPECT_DOUBLE_EQ(Color(0xFF0000).getHue(), 0);
    EXPECT_DOUBLE_EQ(Color(0x00FF00).getHue(), 1.0 / 3);
    EXPECT_DOUBLE_EQ(Color(0x0000FF).getHue(), 2.0 / 3);
    EXPECT_DOUBLE_EQ(Color(0xFF00FF).getHue(), 300.0 / 360);
    // Grey has equal channels, so the spread a hue is divided by is 0; the answer must be 0, not
    // NaN.
    EXPECT_DOUBLE_EQ(Color(0x808080).getHue(), 0);
    EXPECT_DOUBLE_EQ(Color(0).getSaturation(), 0);
    EXPECT_DOUBLE_EQ(Color(0x808080).getSaturation(), 0);
    EXPECT_DOUBLE_EQ(Color(rgb(128, 255, 0)).getValue(), 1.0);
    EXPECT_DOUBLE_EQ(Color(0xFFFFFF).getLuminance(), 1.0);
}

TEST(Color, LerpTruncatesTowardZero) {
    // The step is truncated, not the result: alpha goes 255 + trunc(-127.5) = 128, the other
    // channels 0 + trunc(127.5) = 127.
    const Color mid = Color::colorLerp(static_cast<std::int32_t>(0xFF000000u), 0x00FFFFFF, 0.5);
    EXPECT_EQ(mid.get_a(), 128);
    EXPECT_EQ(mid.get_r(), 127);
    EXPECT_EQ(mid.get_g(), 127);
    EXPECT_EQ(mid.get_b(), 127);
    const Color x = static_cast<std::int32_t>(0x80123456u);
    // Without a ratio the target is returned whole, alpha included; a ratio below 0 counts as 0.
    EXPECT_EQ(Color::colorLerp(x, 0x00ABCDEF), 0x00ABCDEF);
    EXPECT_EQ(Color::colorLerp(x, 0x00ABCDEF, 0), x);
    EXPECT_EQ(x.lerp(0x00ABCDEF, -1), x);
}

TEST(Color, MultiplyDropsAlpha) {
    EXPECT_EQ(Color(0x808080).multiply(0xFFFFFF), 0x808080);
    // 128 * 128 / 255 = 64.25, cut to 64.
    EXPECT_EQ(Color(0x808080).multiply(0x808080), rgb(64, 64, 64));
    EXPECT_EQ(Color(static_cast<std::int32_t>(0xFF808080u)).multiply(static_cast<std::int32_t>(0xFFFFFFFFu)), 0x808080);
}

TEST(Color, AlphaByte) {
    const Color c = 0x12345678;
    // 0.5 * 255 = 127.5, cut to 0x7F, replaces the old 0x12.
    EXPECT_EQ(static_cast<std::uint32_t>(c.withAlpha(0.5)), 0x7F345678u);
    EXPECT_EQ(static_cast<std::uint32_t>(c.withAlpha(1.0)), 0xFF345678u);
    EXPECT_EQ(static_cast<std::uint32_t>(c.withAlpha(-1)), 0x00345678u);

    // With an alpha byte of 0, the result's top byte is the opacity alone.
    const Color plain = 0x336699;
    EXPECT_EQ(static_cast<std::uint32_t>(plain.toARGB(0.5)), 0x7F336699u);
    EXPECT_EQ(static_cast<std::uint32_t>(plain.toARGB(2)), 0xFF336699u);
    // The byte is ORed in, not replaced.
    EXPECT_EQ(static_cast<std::uint32_t>(Color(static_cast<std::int32_t>(0x80336699u)).toARGB(0.5)), 0xFF336699u);
}

}  // namespace
