// The numeric helpers: clamping, approach, rounding, angles, distances and random numbers.

#include "rovurivo/math/MathUtil.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace rovurivo::math {

namespace {
// The general source: seeded from the platform's entropy at start-up, and from the run's seed
// when the engine is built, so that one seed repeats a run. The 64-bit Mersenne Twister's
// sequence is fixed by the C++ standard, and the conversion to [0, 1) below is our own, so a
// seed gives the same numbers with every standard library.
std::mt19937_64& generalSource() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
}  // namespace

double MathUtil::random() { return static_cast<double>(generalSource()() >> 11) * 0x1.0p-53; }

std::int32_t MathUtil::randomInt(std::int32_t n) {
    if (n <= 0) return 0;
    return std::min(num::toInt(std::floor(random() * n)), n - 1);
}

void MathUtil::seedRandom(std::uint64_t seed) { generalSource().seed(seed); }

double MathUtil::approach(double value, double target, double amount) {
    if (value < target - amount) return value + amount;
    if (value > target + amount) return value - amount;
    return target;
}

namespace {
// The clamp of both number kinds: bounds given the wrong way round are swapped.
template <class T>
T clampBetween(T value, T min, T max) {
    if (max > min) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    if (value < max) return max;
    if (value > min) return min;
    return value;
}
}  // namespace

double MathUtil::clamp(double value, double min, double max) { return clampBetween(value, min, max); }

std::int32_t MathUtil::iclamp(std::int32_t value, std::int32_t min, std::int32_t max) {
    return clampBetween(value, min, max);
}

double MathUtil::scaleClamp(double value, double min, double max, double min2, double max2) {
    double v = (value - min) / (max - min) * (max2 - min2) + min2;
    if (max2 > min2) {
        if (!(max2 > v)) v = max2;
        return v > min2 ? v : min2;
    }
    if (!(min2 > v)) v = min2;
    return v > max2 ? v : max2;
}

double MathUtil::roundTo(double num, std::int32_t precision) {
    const double e = std::pow(10.0, static_cast<double>(precision));
    const std::int32_t r = num::floor(e * num + 0.5);
    return r / e;
}

double MathUtil::roundDecimal(double f, std::int32_t places) {
    const double e = std::pow(10.0, static_cast<double>(places));
    const std::int32_t t = num::toInt(e * f);
    return t / e;
}

double MathUtil::angle(double x1, double y1, double x2, double y2) {
    double a = std::atan2(y2 - y1, x2 - x1);
    a = a * get_DEG();
    if (a < 0) a = a + 360;
    return a;
}

double MathUtil::angleDifference(double angle1, double angle2) {
    double diff = angle2 - angle1;
    // Reduce large differences first: the remainder is exact, so for every difference the
    // stepping loops could finish this gives their very result, and it keeps the loops from
    // running (practically) forever on huge or infinite differences (an infinity gives NaN).
    if (!(diff >= -360 && diff <= 360)) diff = std::fmod(diff, 360.0);
    while (diff < -180) diff = diff + 360;
    while (diff > 180) diff = diff - 360;
    return diff;
}

double MathUtil::distanceRects(double x1, double y1, double w1, double h1, double x2, double y2,
                               double w2, double h2) {
    if (x1 < x2 + w2 && x2 < x1 + w1) {
        if (y1 < y2 + h2 && y2 < y1 + h1) return 0;
        if (y1 > y2) return y1 - (y2 + h2);
        return y2 - (y1 + h1);
    }
    if (y1 < y2 + h2 && y2 < y1 + h1) {
        if (x1 > x2) return x1 - (x2 + w2);
        return x2 - (x1 + w1);
    }
    if (x1 > x2) {
        if (y1 > y2) return distance(x1, y1, x2 + w2, y2 + h2);
        return distance(x1, y1 + h1, x2 + w2, y2);
    }
    if (y1 > y2) return distance(x1 + w1, y1, x2, y2 + h2);
    return distance(x1 + w1, y1 + h1, x2, y2);
}

double MathUtil::distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh) {
    if (px >= rx && px <= rx + rw) {
        if (py >= ry && py <= ry + rh) return 0;
        if (py > ry) return py - (ry + rh);
        return ry - py;
    }
    if (py >= ry && py <= ry + rh) {
        if (px > rx) return px - (rx + rw);
        return rx - px;
    }
    if (px > rx) {
        if (py > ry) return distance(px, py, rx + rw, ry + rh);
        return distance(px, py, rx + rw, ry);
    }
    if (py > ry) return distance(px, py, rx, ry + rh);
    return distance(px, py, rx, ry);
}

}  // namespace rovurivo::math
