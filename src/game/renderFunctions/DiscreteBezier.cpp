// The track's centre line: the composite Bezier curve sampled into a polyline with its length
// table, lookups by length, and its members by name.

#include "game/renderFunctions/DiscreteBezier.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/ByName.hpp"

namespace renderFunctions {

using rovurivo::math::Vector2;

DiscreteBezier::DiscreteBezier(const std::vector<Vector2>& points, std::int32_t steps) {
    if (points.empty()) throw std::runtime_error("DiscreteBezier: the curve needs at least one control point");
    if (steps < 1) throw std::runtime_error("DiscreteBezier: the curve needs at least one sampling step");

    // 1. Split into pieces of four points sharing their end points, then a last piece of the
    // points left (1 to 3 of them, starting at the previous end point).
    const auto n = static_cast<std::int32_t>(points.size());
    std::vector<std::vector<Vector2>> bcurves;
    {
        std::vector<Vector2> first;
        for (std::int32_t i = 0; i < n && i < 4; ++i) first.push_back(points[i]);
        bcurves.push_back(std::move(first));
    }
    const std::int32_t k = num::toInt(std::max(0.0, (n - 4) / 3.0));
    for (std::int32_t i = 1; i <= k; ++i) {
        std::vector<Vector2> piece;
        for (std::int32_t j = 3 * i; j <= 3 * i + 3; ++j) piece.push_back(points[j]);
        bcurves.push_back(std::move(piece));
    }
    if (n - 3 * k - 3 > 0) {
        std::vector<Vector2> last;
        for (std::int32_t j = 3 * k + 3; j <= n - 1; ++j) last.push_back(points[j]);
        bcurves.push_back(std::move(last));
    }
    const auto maxT = static_cast<std::int32_t>(bcurves.size());

    // 3. Samples evenly spaced in the composite parameter, with running lengths.
    interpolationPoints.reserve(static_cast<std::size_t>(steps) + 1);
    curves.reserve(static_cast<std::size_t>(steps) + 1);
    interpolationPoints.push_back(points[0]);
    curves.push_back(0);
    double l = 0;
    for (std::int32_t s = 1; s <= steps; ++s) {
        const Vector2 p = bezier_curve(static_cast<double>(num::mul(s, maxT)) / steps, bcurves);
        const Vector2& prev = interpolationPoints.back();
        const double dx = p.x - prev.x;
        const double dy = p.y - prev.y;
        const double dl = std::sqrt(dy * dy + dx * dx);
        l = dl + l;
        interpolationPoints.push_back(p);
        curves.push_back(l);
    }
    // A curve without length keeps its fractions at 0 instead of dividing by zero.
    if (l != 0) {
        for (double& c : curves) c /= l;
    }
    curveLength = l;

    // 4. Lookup table by bisection over the normalised lengths.
    linearMapping.reserve(static_cast<std::size_t>(steps) + 2);
    linearMapping.push_back(0);
    for (std::int32_t j = 0; j <= steps; ++j) {
        const double f = static_cast<double>(j) / (steps + 1);
        std::int32_t a = 0;
        std::int32_t b = steps;
        std::int32_t c = 0;
        while (std::abs(a - b) > 1) {
            c = num::toInt((b + a) * 0.5);
            if (curves[c] < f) {
                a = c;
            } else if (curves[c] > f) {
                b = c;
            } else {
                break;
            }
        }
        linearMapping.push_back(c);
    }
}

void DiscreteBezier::scale(double targetLength) {
    // A curve without length cannot be stretched to a length: it stays a point.
    if (curveLength == 0) return;
    {
        const Vector2 p0 = sample(0);
        const auto count = interpolationPoints.size();
        const double inv = 1 / curveLength;
        for (std::size_t k = 1; k < count; ++k) {
            Vector2& p = interpolationPoints[k];
            p.x = p0.x + ((p.x - p0.x) * targetLength) * inv;
            p.y = p0.y + ((p.y - p0.y) * targetLength) * inv;
        }
    }
    curveLength = targetLength;
}

std::int32_t DiscreteBezier::findCurve(double t) const {
    const std::int32_t index = num::toInt(static_cast<double>(curves.size()) * t);
    if (index < 0 || index >= static_cast<std::int32_t>(linearMapping.size())) return 0;
    return linearMapping[static_cast<std::size_t>(index)];
}

const Vector2& DiscreteBezier::sample(std::int32_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= interpolationPoints.size()) throw std::runtime_error("Null Object Reference");
    return interpolationPoints[static_cast<std::size_t>(i)];
}

Vector2 DiscreteBezier::chordDirection(std::int32_t b) const {
    const auto last = static_cast<std::int32_t>(interpolationPoints.size()) - 2;
    // Fewer than two samples: there is no chord to take a direction from.
    if (last < 0) throw std::runtime_error("Null Object Reference");
    auto chord = [this](std::int32_t i) {
        const Vector2& p = interpolationPoints[static_cast<std::size_t>(i)];
        const Vector2& q = interpolationPoints[static_cast<std::size_t>(i) + 1];
        return Vector2{q.x - p.x, q.y - p.y};
    };
    auto unit = [](const Vector2& d) {
        const double f = 1 / std::sqrt(d.y * d.y + d.x * d.x);
        return Vector2{d.x * f, d.y * f};
    };
    if (b < 0) b = 0;
    if (b > last) b = last;
    Vector2 d = chord(b);
    if (d.x != 0 || d.y != 0) return unit(d);
    for (std::int32_t i = b - 1; i >= 0; --i) {
        d = chord(i);
        if (d.x != 0 || d.y != 0) return unit(d);
    }
    for (std::int32_t i = b + 1; i <= last; ++i) {
        d = chord(i);
        if (d.x != 0 || d.y != 0) return unit(d);
    }
    return Vector2{0, 1};
}

Vector2 DiscreteBezier::dcurve(double t) const {
    std::int32_t b;
    if (t < 0) {
        b = 0;
    } else if (t >= 1) {
        b = static_cast<std::int32_t>(curves.size()) - 2;
    } else {
        b = findCurve(t);
    }
    return chordDirection(b);
}

Vector2 DiscreteBezier::curve(double t) const {
    const double L = curveLength;
    Vector2 at;
    Vector2 dir;
    double s;
    if (t < 0) {
        at = sample(0);
        dir = dcurve(0);
        s = t;
    } else if (t >= 1) {
        at = sample(static_cast<std::int32_t>(interpolationPoints.size()) - 1);
        dir = dcurve(1);
        s = t - 1;
    } else {
        const std::int32_t k = findCurve(t);
        at = sample(k);
        dir = dcurve(t);
        // A normalised length missing from the table reads as 0.
        const bool known = k >= 0 && static_cast<std::size_t>(k) < curves.size();
        s = t - (known ? curves[static_cast<std::size_t>(k)] : 0.0);
    }
    return Vector2{at.x + (dir.x * s) * L, at.y + (dir.y * s) * L};
}

void DiscreteBezier::populateSteps(std::int32_t steps, std::vector<Vector2>& r) const {
    for (std::int32_t k = 0; k <= steps; ++k) r.push_back(curve(static_cast<double>(k) / steps));
}

std::vector<Vector2> DiscreteBezier::generateSteps(std::int32_t steps) const {
    std::vector<Vector2> r;
    populateSteps(steps, r);
    return r;
}

Vector2 DiscreteBezier::bezier_curve(double ct, const std::vector<std::vector<Vector2>>& bcurves) {
    std::int32_t ci = num::toInt(ct);
    if (ct > 0 && ct == std::floor(ct)) ci = num::toInt(ct) - 1;
    if (ci < 0 || ci >= static_cast<std::int32_t>(bcurves.size())) throw std::runtime_error("Null Object Reference");
    const double t = ct - ci;
    const std::vector<Vector2>& piece = bcurves[static_cast<std::size_t>(ci)];
    const auto n = static_cast<std::int32_t>(piece.size()) - 1;
    Vector2 r{0, 0};
    std::int32_t c = 1;
    for (std::int32_t k = 0; k <= n; ++k) {
        double w = ipow(t, k) * c;
        w = ipow(1 - t, n - k) * w;
        r.x = r.x + piece[static_cast<std::size_t>(k)].x * w;
        r.y = r.y + piece[static_cast<std::size_t>(k)].y * w;
        c = num::toInt(static_cast<double>(num::mul(n - k, c)) / (k + 1));
    }
    return r;
}

double DiscreteBezier::ipow(double v, std::int32_t n) {
    if (n <= 0) return 1;
    const double h = ipow(v, num::toInt(n * 0.5));
    return (n % 2 == 0) ? h * h : (h * v) * h;
}


// By name (the behaviour scripts): points cross as {x, y} records, lists of points as arrays
// of them.
namespace {
// A curve of n samples is n points worked out and kept: from a script, a step each, before they
// are made (ten million took 2.7 s and 280 MiB for one `new`).
void chargeSamples(std::int32_t steps) {
    if (steps > 0) hscript::chargeHostWork(std::uint64_t(steps) + 1);
}
}  // namespace

void DiscreteBezier::registerClass(dynamic::Registry& r) {
    using dynamic::Args;
    using dynamic::Dynamic;
    using rovurivo::byname::pointOf;
    using rovurivo::byname::pointRecord;
    auto points = [](const std::vector<Vector2>& v) {
        dynamic::Array out;
        out.reserve(v.size());
        for (const Vector2& p : v) out.push_back(pointRecord(p));
        return Dynamic::array(std::move(out));
    };
    auto pointsOf = [](const Dynamic& v, const char* what) {
        std::vector<Vector2> out;
        if (v.isNull()) return out;
        std::vector<Dynamic> items;
        if (!dynamic::listItems(v, items))
            throw dynamic::Error(std::string("DiscreteBezier: ") + what + " is not an array of points");
        out.reserve(items.size());
        for (const Dynamic& p : items) {
            try {
                out.push_back(pointOf(p));
            } catch (const dynamic::Error& e) {
                throw dynamic::Error(std::string("DiscreteBezier: ") + what + ": " + e.what());
            }
        }
        return out;
    };
    r.klass<DiscreteBezier>("renderFunctions.DiscreteBezier")
        .factory([pointsOf](Args a) {
            const std::int32_t steps = dynamic::detail::convertArg<std::int32_t>(a, 1, "new renderFunctions.DiscreteBezier");
            chargeSamples(steps);
            return std::make_shared<DiscreteBezier>(pointsOf(dynamic::arg(a, 0), "argument 1"), steps);
        })
        // The samples as a list of {x, y} records; a change is stored as a write of the list.
        .property("interpolationPoints",
                  [points, pointsOf](DiscreteBezier& b) {
                      return dynamic::listProperty(
                          b, "renderFunctions.DiscreteBezier", "interpolationPoints",
                          [points](DiscreteBezier& o) { return *points(o.interpolationPoints).asArray(); },
                          [pointsOf](DiscreteBezier& o, const Dynamic& v) {
                              o.interpolationPoints = pointsOf(v, "interpolationPoints");
                          });
                  },
                  [pointsOf](DiscreteBezier& b, const Dynamic& v) {
                      b.interpolationPoints = pointsOf(v, "interpolationPoints");
                  })
        .field("curves", &DiscreteBezier::curves)
        .field("linearMapping", &DiscreteBezier::linearMapping)
        // The length every position along the track is scaled by: a number that is not finite
        // would put every entity on the track at no position.
        .property("curveLength", [](DiscreteBezier& b) { return b.curveLength; },
                  [](DiscreteBezier& b, double v) {
                      if (!std::isfinite(v)) throw std::invalid_argument("it must be a finite number, not " + num::toString(v));
                      b.curveLength = v;
                  })
        // A target length that is not finite would leave the curve as a `curveLength` write
        // of it would: refused the same way.
        .method("scale",
                [](DiscreteBezier& b, double targetLength) {
                    if (!std::isfinite(targetLength))
                        throw dynamic::Error("DiscreteBezier.scale: the target length must be a finite number, not " +
                                             num::toString(targetLength));
                    b.scale(targetLength);
                })
        .method("findCurve", &DiscreteBezier::findCurve)
        .method("curve", [](DiscreteBezier& b, double t) { return pointRecord(b.curve(t)); })
        .method("dcurve", [](DiscreteBezier& b, double t) { return pointRecord(b.dcurve(t)); })
        .method("populateSteps", [](DiscreteBezier& b, Args a) -> Dynamic {
            const std::int32_t steps = dynamic::detail::convertArg<std::int32_t>(a, 0, "DiscreteBezier.populateSteps");
            chargeSamples(steps);
            dynamic::Array& out = rovurivo::byname::arrayArg(a, 1, "DiscreteBezier.populateSteps");
            std::vector<Vector2> pts;
            b.populateSteps(steps, pts);
            for (const Vector2& p : pts) out.push_back(pointRecord(p));
            return {};
        })
        .method("generateSteps", [points](DiscreteBezier& b, std::int32_t steps) {
            chargeSamples(steps);
            return points(b.generateSteps(steps));
        })
        .staticMethod("ipow", &DiscreteBezier::ipow)
        .staticMethod("bezier_curve", [pointsOf](Args a) -> Dynamic {
            std::vector<std::vector<Vector2>> pieces;
            if (auto list = dynamic::arg(a, 1).asArray()) {
                for (const Dynamic& piece : *list) pieces.push_back(pointsOf(piece, "a piece of argument 2"));
            } else {
                throw dynamic::Error("DiscreteBezier.bezier_curve: argument 2 is not an array of pieces");
            }
            return pointRecord(bezier_curve(dynamic::detail::convertArg<double>(a, 0, "DiscreteBezier.bezier_curve"), pieces));
        });
}

}  // namespace renderFunctions
