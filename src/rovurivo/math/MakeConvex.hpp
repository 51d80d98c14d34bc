#pragma once
// Cuts a polygon (a list of points, edges joining each point to the next and the last to the
// first) into pieces by cutting off, pass after pass, a chain of vertices that starts at a
// reflex vertex, until the rest has none. Vertices are told apart by their place in the input,
// never by their coordinates: two points at the same place are different vertices. The
// expected winding is counter-clockwise on a screen whose y grows downwards.

#include <cstdint>
#include <vector>

#include "rovurivo/math/Vector2.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::math {

class MakeConvex {
public:
    static void registerClass(dynamic::Registry& registry);
    // The indices of the reflex vertices, in the order 1, 2, ..., n - 1, then 0.
    static std::vector<std::int32_t> findInvalid(const std::vector<Vector2>& p);
    // The pieces, each a list of the input's points; the input itself when no cut is needed.
    static std::vector<std::vector<Vector2>> run(const std::vector<Vector2>& polygon);
    // The same cut as lists of indices into the input.
    static std::vector<std::vector<std::size_t>> runIndices(const std::vector<Vector2>& polygon);
};

}  // namespace rovurivo::math
