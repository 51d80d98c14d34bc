#pragma once
// The engine's colour value: a 32-bit integer laid out 0xAARRGGBB that converts to and from a
// plain integer without ceremony. Drawing takes the RGB part as a Color and the opacity as a
// separate float; the alpha byte matters only where an operation says so. Every operation is a
// pure function; bit work is done in unsigned 32 bits so no shift is ever undefined.

#include <cstdint>

namespace rovurivo::utils {

struct Color {
    std::int32_t value = 0;

    constexpr Color() = default;
    constexpr Color(std::int32_t v) : value(v) {}  // NOLINT: interchangeable with an integer
    constexpr operator std::int32_t() const { return value; }  // NOLINT

    static constexpr std::int32_t White = 0xFFFFFF;
    static constexpr std::int32_t Black = 0;

    // Building colours. All give an alpha byte of 0.
    static Color getColorRGB(std::int32_t r = 0, std::int32_t g = 0, std::int32_t b = 0);
    static Color getColorRGBFloat(double r, double g, double b);
    static Color getColorHSV(double h, double s, double v);
    // Interpolates all four channels; t <= 0 gives `from`, t >= 1 gives `to` unchanged.
    static Color colorLerp(Color fromColor, Color toColor, double t = 1);

    // Channels.
    std::int32_t get_r() const { return static_cast<std::int32_t>((bits() >> 16) & 0xFFu); }
    std::int32_t get_g() const { return static_cast<std::int32_t>((bits() >> 8) & 0xFFu); }
    std::int32_t get_b() const { return static_cast<std::int32_t>(bits() & 0xFFu); }
    std::int32_t get_a() const { return static_cast<std::int32_t>(bits() >> 24); }
    double get_red() const { return get_r() / 255.0; }
    double get_green() const { return get_g() / 255.0; }
    double get_blue() const { return get_b() / 255.0; }
    double get_alpha() const { return get_a() / 255.0; }

    // Analysis of the RGB channels (the alpha byte is not consulted).
    double getHue() const;
    double getSaturation() const;
    double getValue() const;
    double getLuminance() const;

    Color lerp(Color toColor, double t = 1) const { return colorLerp(*this, toColor, t); }
    Color multiply(Color other) const;
    // Replaces the alpha byte with the opacity a (0..1).
    Color withAlpha(double a) const;
    // ORs the opacity (clamped to 0..1) into the alpha byte without clearing it first.
    Color toARGB(double alpha) const;

private:
    constexpr std::uint32_t bits() const { return static_cast<std::uint32_t>(value); }
};

}  // namespace rovurivo::utils
