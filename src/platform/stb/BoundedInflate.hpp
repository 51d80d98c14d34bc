#pragma once
// Inflation of a zlib (or raw deflate) stream with a ceiling on its output, for checking a
// picture's data stream before the picture reader inflates it.
#include <cstddef>
#include <cstdint>

namespace platform::stb {

enum class Inflated { Ok, TooLong, Corrupt };

// Inflates `data` into at most `limit` bytes and drops the output. TooLong when the stream
// holds more than `limit` bytes (nothing past the limit is allocated); Corrupt when the stream
// is broken or the limit is 0 or above 2 GiB.
Inflated inflateBounded(const std::uint8_t* data, std::size_t size, std::size_t limit, bool zlibHeader);

}  // namespace platform::stb
