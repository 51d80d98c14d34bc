// Colour helpers: channels, HSV, hue, saturation and luminance, blends and alpha.

#include "rovurivo/utils/Color.hpp"

#include <algorithm>
#include <cmath>

#include "num/Numbers.hpp"

namespace rovurivo::utils {
namespace {

// The engine's clamp rule: when max <= min the bounds swap roles.
std::int32_t iclamp(std::int32_t value, std::int32_t min, std::int32_t max) {
    // With the bounds reversed the result still lands between them: iclamp(12, 10, 0) skips this
    // branch and gives 10 below, and equal bounds give that one value.
    if (max > min) return value < min ? min : (value > max ? max : value);
    return value < max ? max : (value > min ? min : value);
}
double clamp(double value, double min, double max) {
    if (max > min) return value < min ? min : (value > max ? max : value);
    return value < max ? max : (value > min ? min : value);
}

// Expects each channel already within 0 to 255, since nothing is masked here: a larger value would
// spill into the channel above, and a negative one would set all the higher bits.
std::int32_t pack(std::int32_t a, std::int32_t r, std::int32_t g, std::int32_t b) {
    const std::uint32_t v = (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
                            (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
    return static_cast<std::int32_t>(v);
}

std::int32_t floatChannel(double c) { return iclamp(num::toInt(c * 256), 0, 255); }

}  // namespace

Color Color::getColorRGB(std::int32_t r, std::int32_t g, std::int32_t b) {
    // Masking wraps instead of clamping: 256 becomes 0 and -1 becomes 255.
    return pack(0, r & 0xFF, g & 0xFF, b & 0xFF);
}

Color Color::getColorRGBFloat(double r, double g, double b) {
    return pack(0, floatChannel(r), floatChannel(g), floatChannel(b));
}

Color Color::getColorHSV(double h, double s, double v) {
    // The hue is cut to whole degrees first.
    const double hue = std::trunc(h * 360);
    const std::int32_t i = num::floor(hue / 60);
    // A full turn wraps to the start: h = 1 is 360 degrees, i = 6, sector 0, the same red as h =
    // 0.
    const std::int32_t sector = num::mod(i, 6);
    // How far the hue lies into its 60-degree sector. For h = 0.25 the hue is 90, so i = 1 and f =
    // 0.5; with s = v = 1 that gives q = 0.5, and red is halfway down while green is full.
    const double f = hue / 60 - std::floor(hue / 60);
    // p is the lowest channel, q the one falling across the sector and t the one rising; the
    // switch hands them out with v as the peak.
    const double p = (1 - s) * v;
    const double q = (1 - f * s) * v;
    const double t = (1 - (1 - f) * s) * v;
    double red = 0, green = 0, blue = 0;
    switch (sector) {
        case 0: red = v; green = t; blue = p; break;
        case 1: red = q; green = v; blue = p; break;
        case 2: red = p; green = v; blue = t; break;
        case 3: red = p; green = q; blue = v; break;
        case 4: red = t; green = p; blue = v; break;
        case 5: red = v; green = p; blue = q; break;
        default: return 0;
    }
    // No masking or clamping: out-of-range saturation or value spills into neighbouring bits.
    const std::uint32_t rv = static_cast<std::uint32_t>(num::toInt(red * 255));
    const std::uint32_t gv = static_cast<std::uint32_t>(num::toInt(green * 255));
    const std::uint32_t bv = static_cast<std::uint32_t>(num::toInt(blue * 255));
    return static_cast<std::int32_t>((rv << 16) | (gv << 8) | bv);
}

Color Color::colorLerp(Color fromColor, Color toColor, double t) {
    if (t <= 0) return fromColor;
    if (t >= 1) return toColor;
    const std::int32_t a = fromColor.get_a(), r = fromColor.get_r(), g = fromColor.get_g(), b = fromColor.get_b();
    const std::int32_t dA = toColor.get_a() - a, dR = toColor.get_r() - r, dG = toColor.get_g() - g,
                       dB = toColor.get_b() - b;
    // The differences are signed, so a channel can fall: from 200 to 100 at t = 0.25 adds -25 and
    // gives 175. With t strictly between 0 and 1 each channel stays between its two ends, which is
    // what pack needs.
    return pack(a + num::toInt(dA * t), r + num::toInt(dR * t),
                g + num::toInt(dG * t), b + num::toInt(dB * t));
}

double Color::getHue() const {
    const std::int32_t r = get_r(), g = get_g(), b = get_b();
    const std::int32_t max = std::max({r, g, b});
    const std::int32_t min = std::min({r, g, b});
    // Greys have no hue; returning here also keeps range from being a zero divisor.
    if (max == min) return 0;
    const double range = max - min;
    double hue;
    if (max == r) {
        // Around red the offset runs from -60 to 60 degrees, so a turn is added and then reduced:
        // magenta (255, 0, 255) gives -60, then 300. Ties for the maximum go to red first, then
        // green.
        hue = num::fmod((g - b) * 60 / range + 360, 360);
    } else if (max == g) {
        hue = (b - r) * 60 / range + 120;
    } else {
        hue = (r - g) * 60 / range + 240;
    }
    return hue / 360;
}

double Color::getSaturation() const {
    const std::int32_t max = std::max({get_r(), get_g(), get_b()});
    // Black would otherwise divide by zero.
    if (max == 0) return 0.0;
    const std::int32_t min = std::min({get_r(), get_g(), get_b()});
    return static_cast<double>(max - min) / max;
}

double Color::getValue() const { return std::max({get_r(), get_g(), get_b()}) / 255.0; }

// The weights add up to 1, so white gives 1; they apply to the stored channel values with no gamma
// conversion.
double Color::getLuminance() const { return 0.2126 * get_red() + 0.7152 * get_green() + 0.0722 * get_blue(); }

Color Color::multiply(Color other) const {
    // White leaves the other colour's channels unchanged, because floatChannel clamps the full
    // product of 1.0 to 255.
    const auto channel = [](std::int32_t x, std::int32_t y) { return floatChannel((x / 255.0) * (y / 255.0)); };
    return pack(0, channel(other.get_r(), get_r()), channel(other.get_g(), get_g()),
                channel(other.get_b(), get_b()));
}

Color Color::withAlpha(double a) const {
    std::uint32_t alpha;
    if (a <= 0) {
        alpha = 0;
    } else if (a >= 1) {
        alpha = 0xFF;
    } else {
        alpha = static_cast<std::uint32_t>(num::toInt(a * 255));
    }
    return static_cast<std::int32_t>((bits() & 0xFFFFFFu) | (alpha << 24));
}

Color Color::toARGB(double alpha) const {
    const auto byte = static_cast<std::uint32_t>(num::toInt(clamp(alpha, 0, 1) * 255));
    // Matches withAlpha only when the alpha byte starts at 0: opacity 0.2 is 0x33, and over an
    // existing 0x80 it gives 0xB3.
    return static_cast<std::int32_t>((byte << 24) | bits());
}

}  // namespace rovurivo::utils
