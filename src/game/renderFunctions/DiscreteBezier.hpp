#pragma once
// The centre line of a level's bent track: a composite Bezier curve through control points,
// sampled once into a polyline with a table of normalised lengths and a lookup table, so that
// the point and the direction at a fraction t of the track's length are found in constant
// time. Fractions below 0 and from 1 on continue the track straight along its end chords.
//
// Its fields can be written by name (the behaviour scripts), so the queries never trust the
// tables to agree in size: a sample that is missing fails with "Null Object Reference", a
// missing normalised length reads as 0.

#include <cstdint>
#include <vector>

#include "dynamic/Object.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace dynamic {
class Registry;
}

namespace renderFunctions {

class DiscreteBezier : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);
    using Vector2 = rovurivo::math::Vector2;

    // Needs at least one control point and at least one step; fails with a clear error
    // otherwise (a curve without samples could answer nothing).
    DiscreteBezier(const std::vector<Vector2>& points, std::int32_t steps);

    // The samples, 0 .. steps; sample 0 is the first control point.
    std::vector<Vector2> interpolationPoints;
    // Entry k: polyline length from sample 0 to sample k over the whole length (0 .. 1).
    std::vector<double> curves;
    // steps + 2 sample indices: entry 0 is 0, entry j + 1 the bisection result for j / (steps + 1).
    std::vector<std::int32_t> linearMapping;
    double curveLength = 0;

    // Stretches the samples about sample 0 so that the curve's length becomes targetLength.
    // A curve of no length stays as it is.
    void scale(double targetLength);
    // The sample index that the lookup table gives for t; 0 outside the table.
    std::int32_t findCurve(double t) const;
    // The point at the length fraction t.
    Vector2 curve(double t) const;
    // The unit direction of the track at t.
    Vector2 dcurve(double t) const;
    void populateSteps(std::int32_t steps, std::vector<Vector2>& r) const;
    std::vector<Vector2> generateSteps(std::int32_t steps) const;

    // The point of the composite curve at the composite parameter ct (0 .. number of pieces).
    static Vector2 bezier_curve(double ct, const std::vector<std::vector<Vector2>>& bcurves);
    static double ipow(double v, std::int32_t n);

private:
    // Sample i, failing with "Null Object Reference" when there is none.
    const Vector2& sample(std::int32_t i) const;
    // The unit direction of the chord from sample b to b + 1. A chord of length zero (repeated
    // samples) has no direction of its own: the nearest chord with a length before it, else
    // after it, gives the direction; a curve without any length runs down the screen (0, 1).
    Vector2 chordDirection(std::int32_t b) const;
};

}  // namespace renderFunctions
