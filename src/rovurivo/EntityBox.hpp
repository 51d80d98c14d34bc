#pragma once
// The edges of an entity's box along one axis as the collision queries compare them, shared by
// the box test and by the movement's look ahead, so that the two agree to the last bit.

#include <cstdint>

namespace rovurivo::entitybox {

// With the entity at p on the axis (its x or y) and its origin o there: the box's low edge...
inline double low(double p, std::int32_t o) { return p - o; }
// ...and its high edge, `size` (its width or height) further on.
inline double high(double p, std::int32_t o, std::int32_t size) { return p - o + size; }

}  // namespace rovurivo::entitybox
