// Cutting a polygon into convex pieces, and its members by name.

#include "rovurivo/math/MakeConvex.hpp"

#include <algorithm>
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "dynamic/Access.hpp"
#include "hscript/Interp.hpp"

namespace rovurivo::math {

namespace {

// e.orthoR().dot(g) for the edge vectors e and g: negative at a reflex vertex.
double turn(const Vector2& a, const Vector2& b, const Vector2& c) {
    // With y growing downwards, (0,0), (0,1), (1,1) runs down and then right: e is (0,1), g is
    // (1,0), and the result is 1, a convex corner. Three points in a line give 0, which the strict
    // test in invalidOf does not count as reflex.
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double gx = c.x - b.x, gy = c.y - b.y;
    return ey * gx + -ex * gy;
}

// The reflex vertices of the polygon made of the listed input points.
std::vector<std::int32_t> invalidOf(const std::vector<Vector2>& pts, const std::vector<std::size_t>& poly) {
    // These are positions in poly, not indices into pts; the two differ as soon as a piece has
    // been cut off.
    std::vector<std::int32_t> out;
    const std::size_t np = poly.size();
    // From a script, a step for each vertex tested (here and in every pass of the cutting below,
    // whose work grows with the square of the outline's length or faster).
    hscript::chargeHostWork(np);
    for (std::size_t i = 0; i < np; ++i) {
        const Vector2& cur = pts[poly[i]];
        const Vector2& next = pts[poly[(i + 1) % np]];
        const Vector2& nextNext = pts[poly[(i + 2) % np]];
        // The vertex tested is the middle one of the three, hence i + 1, and position 0 comes
        // last, when i is np - 1.
        if (turn(cur, next, nextNext) < 0) out.push_back(std::int32_t((i + 1) % np));
    }
    return out;
}

}  // namespace

// Uses the identity list as the outline, so here positions and input indices are the same.
std::vector<std::int32_t> MakeConvex::findInvalid(const std::vector<Vector2>& p) {
    std::vector<std::size_t> all(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) all[i] = i;
    return invalidOf(p, all);
}

// An empty result means that the input had no reflex vertex; both callers turn it into one piece,
// the whole polygon. Example: (0,0), (0,2), (1,2), (1,1), (2,1), (2,0) is reflex only at 3. The
// walk from 3 passes 4, 5 and 0 and stops at 1, beyond the line through 3 and 4, so the pieces are
// 3, 4, 5, 0 and the rest 0, 1, 2, 3.
std::vector<std::vector<std::size_t>> MakeConvex::runIndices(const std::vector<Vector2>& polygon) {
    // The outline still to be cut, as input indices in their original order. startIndex, target
    // and the entries of invalid are positions in this list and must go through work to reach a
    // point.
    std::vector<std::size_t> work(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i) work[i] = i;
    std::vector<std::vector<std::size_t>> r;
    std::vector<std::int32_t> invalid = invalidOf(polygon, work);
    std::size_t np = work.size();
    while (!invalid.empty()) {
        const std::size_t n = invalid.size();
        std::size_t startIndex = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Picks the last of a run of neighbouring reflex vertices, so the vertex after it is
            // convex and the first edge can begin a convex piece. With 6 vertices and invalid 2,
            // 3, 5, position 2 is followed by 3 and is skipped, and 3 is chosen. If every vertex
            // is reflex, the start stays at 0.
            if (n == 1 || (std::size_t(invalid[i]) + 1) % np != std::size_t(invalid[(i + 1) % n])) {
                startIndex = std::size_t(invalid[i]);
                break;
            }
        }
        const std::size_t startVertex = work[startIndex];
        const Vector2& sv = polygon[startVertex];
        const Vector2& nv = polygon[work[(startIndex + 1) % np]];
        const double fex = nv.x - sv.x, fey = nv.y - sv.y;

        std::size_t target = 0;
        // The walk begins two places on, since the start and its successor form the first edge and
        // belong to the piece in any case.
        for (std::size_t i = 2; i < np; ++i) {
            hscript::chargeHostWork(n);  // the search of the reflex vertices
            const std::size_t curIndex = (i + startIndex) % np;
            const Vector2& cv = polygon[work[curIndex]];
            // A reflex vertex ends the piece but still belongs to it, as its far end; going past
            // it would put a reflex corner inside the chain.
            if (std::find(invalid.begin(), invalid.end(), std::int32_t(curIndex)) != invalid.end()) {
                target = curIndex;
                break;
            }
            // startVertex - curVertex, turned, against the first edge.
            const double dx = sv.x - cv.x, dy = sv.y - cv.y;
            // Negative once the current vertex lies beyond the line through the first edge. Taking
            // it in would make the closing edge bend the wrong way at the start, so the piece ends
            // one vertex earlier.
            if (dy * fex + -dx * fey < 0) {
                target = (i - 1 + startIndex) % np;
                break;
            }
        }

        std::vector<std::size_t> piece;
        // Walks forward with wrap-around and includes both ends: with 6 vertices, start 4 and
        // target 1 give 4, 5, 0, 1.
        for (std::size_t k = startIndex;; k = (k + 1) % np) {
            piece.push_back(work[k]);
            if (k == target) break;
        }
        const std::size_t targetVertex = work[target];
        r.push_back(piece);

        std::vector<std::size_t> rest;
        hscript::chargeHostWork(std::uint64_t(work.size()) * piece.size());
        // Both ends of the piece stay in the rest because the cut between them is an edge of both
        // parts. Each pass thus removes the piece's size less two vertices, which is what makes
        // the loop end.
        for (std::size_t v : work)
            if (std::find(piece.begin(), piece.end(), v) == piece.end() || v == startVertex || v == targetVertex)
                rest.push_back(v);
        if (rest.size() >= work.size()) {  // nothing was cut off: stop rather than repeat the pass
            r.push_back(work);
            break;
        }
        work = std::move(rest);
        np = work.size();
        invalid = invalidOf(polygon, work);
        // The loop is about to end, so the convex remainder must be added here as the last piece.
        if (invalid.empty()) r.push_back(work);
    }
    return r;
}

// Copies the points of each piece; a vertex at the end of a cut therefore appears in more than one
// piece.
std::vector<std::vector<Vector2>> MakeConvex::run(const std::vector<Vector2>& polygon) {
    const auto pieces = runIndices(polygon);
    if (pieces.empty()) return {polygon};
    std::vector<std::vector<Vector2>> out;
    for (const auto& piece : pieces) {
        std::vector<Vector2> pts;
        for (std::size_t i : piece) pts.push_back(polygon[i]);
        out.push_back(std::move(pts));
    }
    return out;
}

// By name (scripts and tools): the decomposition and its point operations on point records.
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::pointRecord;

// Keeps order and length, so an index into the result is also an index into the script's array.
// Errors carry fn, and the place of a bad point, to show which call failed.
std::vector<Vector2> pointsOf(const Dynamic& d, const char* fn) {
    auto arr = d.asArray();
    if (!arr) throw dynamic::Error(std::string(fn) + ": the points are not an array");
    std::vector<Vector2> pts;
    for (std::size_t i = 0; i < arr->size(); ++i)
        pts.push_back(byname::pointIn((*arr)[i], fn, "point " + std::to_string(i)));
    return pts;
}
}  // namespace

void MakeConvex::registerClass(dynamic::Registry& r) {
    r.statics("rovurivo.math.MakeConvex")
        .staticMethod("findInvalid", [](Args a) -> Dynamic {
            std::vector<Dynamic> out;
            for (auto i : MakeConvex::findInvalid(pointsOf(arg(a, 0), "MakeConvex.findInvalid")))
                out.push_back(Dynamic(i));
            return Dynamic::array(std::move(out));
        })
        .staticMethod("run", [](Args a) -> Dynamic {
            // The pieces hold the caller's own point records.
            auto arr = arg(a, 0).asArray();
            if (!arr) throw dynamic::Error("MakeConvex.run: argument 1 is not an array");
            const auto pts = pointsOf(arg(a, 0), "MakeConvex.run");
            std::vector<Dynamic> pieces;
            // Works with indices instead of calling run, whose converted points could not be
            // traced back to the caller's records.
            const auto cut = MakeConvex::runIndices(pts);
            if (cut.empty()) return Dynamic::array({arg(a, 0)});
            for (const auto& piece : cut) {
                std::vector<Dynamic> items;
                for (std::size_t i : piece) items.push_back((*arr)[i]);
                pieces.push_back(Dynamic::array(std::move(items)));
            }
            return Dynamic::array(std::move(pieces));
        });
    // The decomposition's point operations, each giving a new point record.
    r.statics("rovurivo.math._MakeConvex.Point_Impl_")
        .staticMethod("_new",
                      [](Args a) -> Dynamic {
                          return pointRecord({byname::numberIn(arg(a, 0), "Point._new", "argument 1"),
                                              byname::numberIn(arg(a, 1), "Point._new", "argument 2")});
                      })
        .staticMethod("fromStruct",
                      [](Args a) -> Dynamic {
                          return pointRecord(byname::pointIn(arg(a, 0), "Point.fromStruct", "argument 1"));
                      })
        .staticMethod("addR", [](Args a) -> Dynamic {
            const auto p = byname::pointIn(arg(a, 0), "Point.addR", "argument 1");
            const auto q = byname::pointIn(arg(a, 1), "Point.addR", "argument 2");
            return pointRecord({p.x + q.x, p.y + q.y});
        })
        .staticMethod("negR", [](Args a) -> Dynamic {
            const auto p = byname::pointIn(arg(a, 0), "Point.negR", "argument 1");
            return pointRecord({-p.x, -p.y});
        })
        .staticMethod("subR", [](Args a) -> Dynamic {
            const auto p = byname::pointIn(arg(a, 0), "Point.subR", "argument 1");
            const auto q = byname::pointIn(arg(a, 1), "Point.subR", "argument 2");
            return pointRecord({p.x + -q.x, p.y + -q.y});
        })
        .staticMethod("orthoR", [](Args a) -> Dynamic {
            const auto p = byname::pointIn(arg(a, 0), "Point.orthoR", "argument 1");
            // A quarter turn: (1, 0) becomes (0, -1), which is counter-clockwise on screen. Its
            // dot product with the next edge is the value that turn computes directly.
            return pointRecord({p.y, -p.x});
        })
        .staticMethod("dot", [](Args a) -> Dynamic {
            const auto p = byname::pointIn(arg(a, 0), "Point.dot", "argument 1");
            const auto q = byname::pointIn(arg(a, 1), "Point.dot", "argument 2");
            return Dynamic(p.x * q.x + p.y * q.y);
        });
}

}  // namespace rovurivo::math
