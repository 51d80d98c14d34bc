#pragma once
// The engine's 28 easing curves: pure functions mapping progress t (0 at the start of a motion,
// 1 at its end) to eased progress, the shape of a tween's ease callback. Nothing is clamped:
// arguments outside 0..1 extrapolate (the circ curves give NaN where the root's argument is
// negative). The formulas are evaluated exactly as written, left to right, so the results agree
// to the last bit (backIn(1) is 0.9999999999999998 since 2.70158 - 1.70158 is not exactly 1).

#include <cmath>

namespace dynamic {
class Registry;
}

namespace rovurivo::utils {

class Ease {
public:
    static constexpr double PI = 3.141592653589793;
    static constexpr double PI2 = PI / 2;
    static constexpr double EL = 2 * PI / 0.45;
    static constexpr double B1 = 1 / 2.75;
    static constexpr double B2 = 2 / 2.75;
    static constexpr double B3 = 1.5 / 2.75;
    static constexpr double B4 = 2.5 / 2.75;
    static constexpr double B5 = 2.25 / 2.75;
    static constexpr double B6 = 2.625 / 2.75;

    static double linear(double t) { return t; }

    static double quadIn(double t) { return t * t; }
    static double quadOut(double t) { return -((t - 2) * t); }
    static double quadInOut(double t) {
        if (t <= 0.5) return t * t + t * t;
        const double u = t - 1;
        return 1 - (u * u + u * u);
    }

    static double cubeIn(double t) { return t * t * t; }
    static double cubeOut(double t) {
        const double u = t - 1;
        return u * u * u + 1;
    }
    static double cubeInOut(double t) {
        if (t <= 0.5) return t * t * t * 4;
        const double u = t - 1;
        return u * u * u * 4 + 1;
    }

    static double quartIn(double t) { return t * t * t * t; }
    static double quartOut(double t) {
        const double u = t - 1;
        return 1 - u * u * u * u;
    }
    static double quartInOut(double t) {
        if (t <= 0.5) return t * t * t * t * 8;
        const double u = t * 2 - 2;
        return (1 - u * u * u * u) * 0.5 + 0.5;
    }

    static double quintIn(double t) { return t * t * t * t * t; }
    static double quintOut(double t) {
        const double u = t - 1;
        return u * u * u * u * u + 1;
    }
    static double quintInOut(double t) {
        const double s = t * 2;
        if (s < 1) return s * s * s * s * s * 0.5;
        const double u = s - 2;
        return (u * u * u * u * u + 2) * 0.5;
    }

    static double sineIn(double t) { return 1 - std::cos(t * PI2); }
    static double sineOut(double t) { return std::sin(t * PI2); }
    static double sineInOut(double t) { return 0.5 - std::cos(t * PI) * 0.5; }

    static double bounceIn(double t) { return 1 - bounce(1 - t); }
    static double bounceOut(double t) { return bounce(t); }
    static double bounceInOut(double t) {
        if (t < 0.5) return (1 - bounce(1 - t * 2)) * 0.5;
        return bounce(t * 2 - 1) * 0.5 + 0.5;
    }

    static double circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
    static double circOut(double t) {
        const double u = t - 1;
        return std::sqrt(1 - u * u);
    }
    static double circInOut(double t) {
        if (t <= 0.5) return (std::sqrt(1 - t * t * 4) - 1) * -0.5;
        const double u = t * 2 - 2;
        return (std::sqrt(1 - u * u) + 1) * 0.5;
    }

    static double expoIn(double t) { return std::pow(2.0, (t - 1) * 10); }
    static double expoOut(double t) { return 1 - std::pow(2.0, t * -10); }
    static double expoInOut(double t) {
        const double s = t * 2 - 1;
        if (t < 0.5) return std::pow(2.0, s * 10) * 0.5;
        return (2 - std::pow(2.0, s * -10)) * 0.5;
    }

    static double backIn(double t) { return (t * 2.70158 - 1.70158) * (t * t); }
    static double backOut(double t) {
        const double u = t - 1;
        return 1 - (u * -2.70158 - 1.70158) * (u * u);
    }
    static double backInOut(double t) {
        const double s = t * 2;
        if (s < 1) return (s * 2.70158 - 1.70158) * (s * s) * 0.5;
        const double u = s - 2;
        return (1 - (u * -2.70158 - 1.70158) * (u * u)) * 0.5 + 0.5;
    }

    // The by-name table of the 28 functions, in declaration order.
    using Function = double (*)(double);
    struct Entry {
        const char* name;
        Function fn;
    };
    static constexpr int COUNT = 28;
    static const Entry* functions();
    // The function of that exact name, or nullptr (constants included: they are not reachable).
    static Function byName(const char* name);
    // Makes the class "rovurivo.utils.Ease" reachable by name: the 28 functions (an argument of
    // any kind is read as a float, null as 0); the constants are listed but read as null.
    static void registerClass(dynamic::Registry& registry);

private:
    static double bounce(double x) {
        if (x < B1) return x * 7.5625 * x;
        if (x < B2) {
            const double d = x - B3;
            return d * 7.5625 * d + 0.75;
        }
        if (x < B4) {
            const double d = x - B5;
            return d * 7.5625 * d + 0.9375;
        }
        const double d = x - B6;
        return d * 7.5625 * d + 0.984375;
    }
};

}  // namespace rovurivo::utils
