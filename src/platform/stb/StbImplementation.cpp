// The one translation unit that holds the stb image reader, image writer and TrueType
// rasteriser. Other files include the headers without the implementation macros.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/stb/BoundedInflate.hpp"

namespace {
// The most a reallocation of the reader may ask for; unbounded outside inflateBounded. The
// zlib reader grows its output by reallocation, so this cap is what stops a stream that
// inflates past what its caller expects, before the memory is taken.
thread_local std::size_t g_reallocCap = SIZE_MAX;
void* cappedRealloc(void* p, std::size_t n) {
    if (n > g_reallocCap) return nullptr;
    return std::realloc(p, n);
}
}  // namespace

// Pictures are PNG files, and only the PNG reader is compiled in. The reader recognises a
// format by its bytes, not by the file's name, so every decoder compiled in is reachable by
// every picture asset, and the others of this version are unsafe on hostile files: the PNM
// reader overran its buffer on a 16-bit file, the JPEG reader its Huffman table, and a 32-byte
// TGA asked for 55 million pixels. A PNG is checked before decoding (BitmapData::decode).
#define STBI_ONLY_PNG
#define STBI_MALLOC(sz) std::malloc(sz)
#define STBI_REALLOC(p, newsz) cappedRealloc(p, newsz)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace platform::stb {

Inflated inflateBounded(const std::uint8_t* data, std::size_t size, std::size_t limit, bool zlibHeader) {
    if (limit == 0 || limit > std::size_t(INT32_MAX) || size > std::size_t(INT32_MAX)) return Inflated::Corrupt;
    struct Cap {
        explicit Cap(std::size_t n) { g_reallocCap = n; }
        ~Cap() { g_reallocCap = SIZE_MAX; }
    } cap(limit);
    // The output starts at the whole limit, so any growth is a reallocation past it.
    int produced = 0;
    stbi__g_failure_reason = "";
    char* out = stbi_zlib_decode_malloc_guesssize_headerflag(reinterpret_cast<const char*>(data), int(size),
                                                            int(limit), &produced, zlibHeader ? 1 : 0);
    if (out) {
        std::free(out);
        return Inflated::Ok;
    }
    // With user messages on, a refused growth reads "Out of memory"; a broken stream "Corrupt PNG".
    const char* why = stbi_failure_reason();
    return why && std::strcmp(why, "Out of memory") == 0 ? Inflated::TooLong : Inflated::Corrupt;
}

}  // namespace platform::stb
