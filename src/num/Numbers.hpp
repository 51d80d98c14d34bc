#pragma once
// The numeric rules every layer shares: conversions from floats to 32-bit integers, wrapping
// 32-bit arithmetic, the truncated remainder, floor and round to integers, and the text form
// of numbers. A plain static_cast<int>(double) is undefined outside the int range; use these.

#include <cmath>
#include <cstdint>
#include <string>

namespace num {

// Float to 32-bit integer: truncated toward zero; beyond the 32-bit range the low 32 bits of
// the value truncated to 64 bits; NaN gives -2147483648; an infinity or a magnitude beyond the
// 64-bit range gives 0.
inline std::int32_t toInt(double v) noexcept {
    if (std::isnan(v)) return INT32_MIN;
    if (!(v > -9223372036854775808.0 && v < 9223372036854775808.0)) return 0;
    const auto wide = static_cast<std::int64_t>(v);  // in range: truncates toward zero
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

inline std::int32_t wrap(std::int64_t v) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}
inline std::int32_t add(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t sub(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t mul(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
inline std::int32_t neg(std::int32_t a) noexcept { return sub(0, a); }

// Integer division and remainder truncated toward zero. A zero divisor gives 0 rather than
// trapping, and INT32_MIN / -1 wraps to INT32_MIN.
inline std::int32_t div(std::int32_t a, std::int32_t b) noexcept {
    if (b == 0) return 0;
    if (b == -1) return neg(a);
    return a / b;
}
inline std::int32_t mod(std::int32_t a, std::int32_t b) noexcept {
    if (b == 0 || b == -1) return 0;
    return a % b;
}

// The truncated float remainder: the result has the sign of the dividend (C's fmod).
inline double fmod(double a, double b) noexcept { return std::fmod(a, b); }

// Rounding down / up / to nearest (halves toward positive infinity), as 32-bit integers.
inline std::int32_t floor(double v) noexcept { return toInt(std::floor(v)); }
inline std::int32_t ceil(double v) noexcept { return toInt(std::ceil(v)); }
inline std::int32_t round(double v) noexcept { return toInt(std::floor(v + 0.5)); }
// The same roundings kept as floats.
inline double ffloor(double v) noexcept { return std::floor(v); }
inline double fround(double v) noexcept { return std::floor(v + 0.5); }

// What `steps` additions of `sign` (1 or -1) to `from` give, each sum rounded to a double as
// `v + sign` is: where a walk of single pixels ends, worked out in a few dozen operations
// instead of one per step. `from` is finite.
double addRepeated(double from, std::int32_t sign, std::uint32_t steps) noexcept;

// Text of a 32-bit integer: plain decimal.
std::string toString(std::int32_t v);
// Text of a float: at most 15 significant digits, trailing zeros and point dropped, exponent
// form (1e-05, 1e+15) when the decimal exponent is below -4 or at least 15; negative zero
// reads "0", NaN "NaN", the infinities "Infinity" and "-Infinity".
std::string toString(double v);

}  // namespace num
