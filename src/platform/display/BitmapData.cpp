// CPU pixels: decoding and encoding PNG, pixel reads and writes, fills, copies, thresholds,
// drawing a display object into the bitmap, and its GL texture.

#include "platform/display/BitmapData.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <stb_image.h>
#include <stb_image_write.h>

#include "num/Numbers.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/stb/BoundedInflate.hpp"

namespace platform::display {

namespace {

// The constructor and checkSize both apply this limit. It does not bound the area by itself, so
// the pixel cap below is checked as well: 16384x4096 is exactly 2^26 pixels and passes, 16384x4097
// does not.
constexpr int kMaxSide = 16384;
// Decoded pictures are held twice while converting; 64 Mi pixels (256 MiB) is the cap.
constexpr std::int64_t kMaxDecodedPixels = std::int64_t(1) << 26;

// Row-major offset: in a bitmap 10 wide, (3, 2) is 2 * 10 + 3 = 23. There is no range check here,
// so callers must clip or test the coordinates first.
std::size_t index(int w, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}

// PNG stores numbers most significant byte first: 00 00 01 02 gives 258. The caller must have made
// sure that four bytes can be read at `p`.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// A PNG may hold data chunks of length zero; they carry nothing, but the reader copies such a
// chunk into its data buffer before it has allocated one (a copy to a null pointer). The chunks
// are dropped before decoding, which leaves the picture as it was. Anything that is not a PNG,
// or whose chunks run past the end, is left for the reader to judge. Empty when nothing is
// dropped.
std::vector<std::uint8_t> withoutEmptyDataChunks(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::size_t kChunkFrame = 12;  // length, type and checksum
    if (bytes.size() < sizeof kSignature || !std::equal(kSignature, kSignature + 8, bytes.begin())) return {};
    std::vector<std::uint8_t> kept;
    // `copiedTo` marks the end of the input already dealt with. The first chunk starts at 8, so a
    // dropped chunk leaves it at 20 or more, and 0 can stand for "nothing dropped".
    std::size_t pos = sizeof kSignature, copiedTo = 0;
    while (bytes.size() - pos >= kChunkFrame) {
        const std::uint32_t length = bigEndian32(&bytes[pos]);
        // Compared by subtraction, with the frame known to fit, so `pos` never passes the end and
        // the unsigned difference in the loop condition cannot wrap.
        if (length > bytes.size() - pos - kChunkFrame) break;
        if (length == 0 && std::equal(&bytes[pos + 4], &bytes[pos + 8], "IDAT")) {
            // Copies what lies between the last dropped chunk and this one, then skips the whole
            // empty chunk, frame included.
            kept.insert(kept.end(), bytes.begin() + std::ptrdiff_t(copiedTo), bytes.begin() + std::ptrdiff_t(pos));
            copiedTo = pos + kChunkFrame;
        }
        pos += kChunkFrame + length;
    }
    if (copiedTo == 0) return {};
    kept.insert(kept.end(), bytes.begin() + std::ptrdiff_t(copiedTo), bytes.end());
    return kept;
}

[[noreturn]] void refuseSize(const std::string& name, std::uint64_t w, std::uint64_t h) {
    throw std::runtime_error(name + ": picture size " + std::to_string(w) + "x" + std::to_string(h) +
                             " is out of range (at most " + std::to_string(kMaxSide) +
                             " on a side and 64 Mi pixels)");
}

// Takes 64-bit sizes because a PNG header can declare sides that do not fit an int. The sides are
// tested before the area, so the product is only formed from small numbers. 16384x8192 passes both
// side tests and is refused for its 2^27 pixels.
void checkSize(const std::string& name, std::uint64_t w, std::uint64_t h) {
    if (w == 0 || h == 0 || w > std::uint64_t(kMaxSide) || h > std::uint64_t(kMaxSide) ||
        w * h > std::uint64_t(kMaxDecodedPixels))
        refuseSize(name, w, h);
}

// Table-driven CRC-32 in its reflected form, with the state inverted at the start and at the end,
// as PNG chunks need. The table is built once, on the first call. In a chunk the checksum covers
// the type and the data but not the length field.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The bytes of filtered rows a PNG of this header holds once inflated: per pass of the
// interlacing (one pass when not interlaced), each row's filter byte and its packed samples.
std::uint64_t inflatedSize(std::uint64_t w, std::uint64_t h, std::uint64_t bitsPerPixel, bool interlaced) {
    // Samples are packed and each row is rounded up to whole bytes: 10 pixels of 1 bit take 2
    // bytes, plus the filter byte, so 3 per row. A pass without columns or rows holds nothing, not
    // even filter bytes.
    auto rows = [bitsPerPixel](std::uint64_t pw, std::uint64_t ph) {
        return pw == 0 || ph == 0 ? 0 : ph * (1 + (pw * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) return rows(w, h);
    // The first column and row of each of the seven Adam7 passes, and below them the steps between
    // the pixels a pass takes.
    static constexpr std::uint64_t x0[7] = {0, 4, 0, 2, 0, 1, 0}, y0[7] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr std::uint64_t dx[7] = {8, 8, 4, 4, 2, 2, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    std::uint64_t total = 0;
    // Each count is a division rounded up. For a width of 5, pass 1 starts at column 4 and has (5
    // - 4 + 7) / 8 = 1 column. For a width of 4 it has none, and the comparison keeps the unsigned
    // subtraction from wrapping.
    for (int p = 0; p < 7; ++p)
        total += rows(w > x0[p] ? (w - x0[p] + dx[p] - 1) / dx[p] : 0, h > y0[p] ? (h - y0[p] + dy[p] - 1) / dy[p] : 0);
    return total;
}

// Checks a PNG before the reader inflates it: the header chunk and its checksum, the size it
// declares, and that the data stream inflates to no more than the rows that size needs (a
// small file whose stream inflates to gigabytes is refused once it passes that, without
// inflating the rest). Other formats are left to the reader.
void checkPng(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < sizeof kSignature || !std::equal(kSignature, kSignature + 8, bytes.begin())) return;
    constexpr std::size_t kChunkFrame = 12;  // length, type and checksum
    const std::size_t at = sizeof kSignature;
    // Requires the full 25 bytes of the header chunk, so the fixed offsets read below, up to its
    // checksum, stay inside the buffer.
    if (bytes.size() - at < kChunkFrame + 13 || bigEndian32(&bytes[at]) != 13 ||
        !std::equal(&bytes[at + 4], &bytes[at + 8], "IHDR"))
        throw std::runtime_error(name + ": not a readable picture (the PNG does not start with its header chunk)");
    // The checksum is tested before the header fields are used, so a damaged header is reported as
    // such and not as an odd size or colour type.
    if (crc32(&bytes[at + 4], 4 + 13) != bigEndian32(&bytes[at + 8 + 13]))
        throw std::runtime_error(name + ": not a readable picture (the checksum of the PNG header is wrong)");
    const std::uint8_t* ihdr = &bytes[at + 8];
    const std::uint64_t w = bigEndian32(ihdr), h = bigEndian32(ihdr + 4);
    const int depth = ihdr[8], colour = ihdr[9], interlace = ihdr[12];
    // Must come before inflatedSize: it bounds the sides, and so the byte limit computed from
    // them.
    checkSize(name, w, h);
    int channels = 0;
    // Samples per pixel by PNG colour type: grey and palette have one, RGB three, grey with alpha
    // two, RGBA four. An unknown type leaves 0, which is refused below.
    switch (colour) {
        case 0: case 3: channels = 1; break;
        case 2: channels = 3; break;
        case 4: channels = 2; break;
        case 6: channels = 4; break;
        default: break;
    }
    // Eight bits suit each known colour type, sixteen all but palette, and fewer than eight only
    // the types with one sample per pixel. RGB (type 2) at depth 4 is therefore refused.
    const bool depthOk = depth == 8 || (depth == 16 && colour != 3) ||
                         ((depth == 1 || depth == 2 || depth == 4) && (colour == 0 || colour == 3));
    if (channels == 0 || !depthOk || interlace > 1)
        throw std::runtime_error(name + ": not a readable picture (the PNG header gives colour type " +
                                 std::to_string(colour) + ", bit depth " + std::to_string(depth) +
                                 " and interlace method " + std::to_string(interlace) + ")");
    std::vector<std::uint8_t> stream;
    bool rawDeflate = false, ended = false;
    // Walks the chunks after the header, from byte 33, until IEND. A file without IEND runs out of
    // bytes and is reported as cut short; bytes after IEND are not looked at.
    for (std::size_t pos = at + kChunkFrame + 13; !ended;) {
        if (bytes.size() - pos < kChunkFrame || bigEndian32(&bytes[pos]) > bytes.size() - pos - kChunkFrame)
            throw std::runtime_error(name + ": not a readable picture (the PNG is cut short)");
        const std::uint32_t length = bigEndian32(&bytes[pos]);
        const std::uint8_t* type = &bytes[pos + 4];
        // The data chunks are joined before checking because they are pieces of one compressed
        // stream, which may be split at any byte.
        if (std::equal(type, type + 4, "IDAT")) stream.insert(stream.end(), type + 4, type + 4 + length);
        else if (std::equal(type, type + 4, "CgBI")) rawDeflate = true;  // a stream without the zlib header
        else if (std::equal(type, type + 4, "IEND")) ended = true;
        pos += kChunkFrame + length;
    }
    if (stream.empty()) return;  // the reader names the missing data
    // The exact size the rows should have. A 100x50 picture of 8-bit RGBA, not interlaced, gives
    // 50 * (1 + 400) = 20050 bytes.
    const std::uint64_t limit = inflatedSize(w, h, std::uint64_t(channels) * std::uint64_t(depth), interlace == 1);
    switch (stb::inflateBounded(stream.data(), stream.size(), limit, !rawDeflate)) {
        case stb::Inflated::Ok: return;
        case stb::Inflated::TooLong:
            throw std::runtime_error(name + ": not a readable picture (its data inflates past the " +
                                     std::to_string(limit) + " bytes that a picture of " + std::to_string(w) +
                                     "x" + std::to_string(h) + " holds)");
        case stb::Inflated::Corrupt: break;
    }
    throw std::runtime_error(name + ": not a readable picture (its data stream is corrupt)");
}

// A pixel rectangle: whole-pixel truncation of a float rectangle.
struct IRect {
    int x, y, w, h;
};
// Position and size are truncated separately, so the right edge is not that of the float
// rectangle: x 1.7 with width 2.6 becomes x 1, width 2, which covers columns 1 and 2.
IRect toPixels(const geom::Rectangle& r) {
    return {num::toInt(r.x), num::toInt(r.y), num::toInt(r.width), num::toInt(r.height)};
}

// Clips a copy of a w×h block from (sx, sy) in a src of size (sw, sh) to (dx, dy) in a dest of
// size (dw, dh). Works in 64-bit so that huge rectangles do not overflow. False when nothing
// remains.
bool clipCopy(std::int64_t& sx, std::int64_t& sy, std::int64_t& dx, std::int64_t& dy, std::int64_t& w,
              std::int64_t& h, std::int64_t sw, std::int64_t sh, std::int64_t dw, std::int64_t dh) {
    // Cutting the source edge shifts the destination by the same amount so that pixels stay
    // paired: sx -3, dx 5, w 10 becomes sx 0, dx 8, w 7. The destination cuts below can only raise
    // sx and sy, so they do not undo this.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    // Limits the block to what is left in both bitmaps. A block wholly outside, or a negative
    // size, ends at zero or less and gives false.
    w = std::min({w, sw - sx, dw - dx});
    h = std::min({h, sh - sy, dh - dy});
    return w > 0 && h > 0;
}

// Pixels are ARGB words: shift 24 is alpha, 16 red, 8 green and 0 blue.
std::uint8_t channel(std::uint32_t argb, int shift) { return static_cast<std::uint8_t>((argb >> shift) & 0xFF); }

// Source-over of a colour with coverage-scaled alpha onto a straight-alpha pixel.
std::uint32_t blendOver(std::uint32_t dst, std::uint32_t rgb, double alpha) {
    if (alpha <= 0) return dst;
    if (alpha > 1) alpha = 1;
    const double da = channel(dst, 24) / 255.0;
    // `oa` is the alpha of the result: the new coverage plus whatever part of the old pixel still
    // shows through it.
    const double oa = alpha + da * (1 - alpha);
    if (oa <= 0) return 0;
    auto mix = [&](int shift) {
        const double s = channel(rgb, shift), d = channel(dst, shift);
        // Each colour is weighted by its alpha, then divided by `oa` to return to straight alpha.
        // Value 200 at alpha 0.25 over an opaque 100 gives 50 + 75 = 125. Over a fully transparent
        // pixel the result is the new colour unchanged, whatever colour was hidden there.
        const double v = (s * alpha + d * da * (1 - alpha)) / oa;
        return static_cast<std::uint32_t>(std::clamp(num::round(v), 0, 255));
    };
    const auto a = static_cast<std::uint32_t>(std::clamp(num::round(oa * 255.0), 0, 255));
    return (a << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

bool insideShape(const Graphics::Shape& s, double lx, double ly) {
    // (lx, ly) is in the shape's own coordinates. A circle keeps its centre in points[0] and its
    // radius in points[1].x, a rectangle its origin and size, a line its two ends, a polygon its
    // vertices.
    switch (s.kind) {
        case Graphics::Kind::Circle: {
            const double dx = lx - s.points[0].x, dy = ly - s.points[0].y, r = s.points[1].x;
            return dx * dx + dy * dy <= r * r;
        }
        case Graphics::Kind::Rect: {
            // Taking the smaller and larger edge lets a size be negative: origin 10 with width -4
            // covers 6 to 10. The far edges are excluded in the test, so rectangles that touch do
            // not both claim a sample on the shared edge.
            const double x0 = std::min(s.points[0].x, s.points[0].x + s.points[1].x);
            const double x1 = std::max(s.points[0].x, s.points[0].x + s.points[1].x);
            const double y0 = std::min(s.points[0].y, s.points[0].y + s.points[1].y);
            const double y1 = std::max(s.points[0].y, s.points[0].y + s.points[1].y);
            return lx >= x0 && lx < x1 && ly >= y0 && ly < y1;
        }
        case Graphics::Kind::Polygon: {
            bool in = false;  // even-odd rule
            const auto& p = s.points;
            // `j` trails `i` and starts at the last vertex, which closes the outline without
            // repeating a point. With no points the loop body does not run.
            for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                // Counts the edges crossed to the right of the sample. Only an edge with its ends
                // on different sides of `ly` gets to the division, so a horizontal edge never
                // divides by zero.
                if ((p[i].y > ly) != (p[j].y > ly) &&
                    lx < (p[j].x - p[i].x) * (ly - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                    in = !in;
            }
            return in;
        }
        case Graphics::Kind::Line: {
            // Lines thinner than 1 are treated as 1 wide. shapeBounds uses the same minimum, and
            // the two must stay equal or the edges of a line would be cut off.
            const double half = std::max(s.thickness, 1.0) / 2;
            const double ax = s.points[0].x, ay = s.points[0].y;
            const double bx = s.points[1].x - ax, by = s.points[1].y - ay;
            const double len2 = bx * bx + by * by;
            // `t` is the nearest place along the line, clamped to its ends, which makes the caps
            // round. For a line from (0,0) to (10,0) of thickness 4, the sample (11,1) has t 1.1,
            // clamped to 1, and a squared distance of 2, within 4. A line of zero length becomes a
            // dot.
            double t = len2 > 0 ? ((lx - ax) * bx + (ly - ay) * by) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = lx - (ax + t * bx), ey = ly - (ay + t * by);
            return ex * ex + ey * ey <= half * half;
        }
    }
    return false;
}

// The shape's local bounding box.
geom::Rectangle shapeBounds(const Graphics::Shape& s) {
    // The box must contain whatever insideShape accepts, because draw only samples the pixels
    // inside it. A new kind of shape needs its case in both functions.
    switch (s.kind) {
        case Graphics::Kind::Circle: {
            const double r = std::abs(s.points[1].x);
            return {s.points[0].x - r, s.points[0].y - r, 2 * r, 2 * r};
        }
        case Graphics::Kind::Rect:
            return {std::min(s.points[0].x, s.points[0].x + s.points[1].x),
                    std::min(s.points[0].y, s.points[0].y + s.points[1].y), std::abs(s.points[1].x),
                    std::abs(s.points[1].y)};
        default: {
            const double pad = s.kind == Graphics::Kind::Line ? std::max(s.thickness, 1.0) / 2 : 0;
            // The box grows from the first point, so a line or polygon must have at least one.
            double x0 = s.points[0].x, x1 = x0, y0 = s.points[0].y, y1 = y0;
            for (const auto& p : s.points) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
        }
    }
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _transparent(transparent) {
    // Negative sizes have already become 0 and make an empty bitmap, so only sizes that are too
    // large throw. The message gives the sizes as they were passed in.
    if (_width > kMaxSide || _height > kMaxSide || std::int64_t(_width) * _height > kMaxDecodedPixels)
        throw std::invalid_argument("Invalid BitmapData size " + std::to_string(width) + "x" +
                                    std::to_string(height) + ": at most " + std::to_string(kMaxSide) +
                                    " pixels on a side and 64 Mi pixels");
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fix(fillColor));
}

BitmapData::~BitmapData() { releaseTexture(); }

std::shared_ptr<BitmapData> BitmapData::create(int width, int height, bool transparent, std::uint32_t fillColor) {
    return std::make_shared<BitmapData>(width, height, transparent, fillColor);
}

// Works from cheap checks to costly ones: file length, chunk clean-up, PNG structure and inflated
// size, then the size stb reports, and only then the full decode. Failures throw
// std::runtime_error with `name` in front.
std::shared_ptr<BitmapData> BitmapData::decode(const std::vector<std::uint8_t>& file, const std::string& name) {
    if (file.empty()) throw std::runtime_error(name + ": the picture file is empty");
    // stb takes the length as an int, so a longer file could not be passed on.
    if (file.size() > static_cast<std::size_t>(INT32_MAX)) throw std::runtime_error(name + ": the picture file is too large");
    const std::vector<std::uint8_t> trimmed = withoutEmptyDataChunks(file);
    // An empty `trimmed` means that nothing was dropped, and the caller's bytes are used without a
    // copy.
    const std::vector<std::uint8_t>& bytes = trimmed.empty() ? file : trimmed;
    checkPng(bytes, name);
    int w = 0, h = 0, n = 0;
    const int len = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &n))
        throw std::runtime_error(name + ": not a readable picture (" + stbi_failure_reason() + ")");
    if (w <= 0 || h <= 0) refuseSize(name, std::uint64_t(std::max(w, 0)), std::uint64_t(std::max(h, 0)));
    // For formats other than PNG this is the first size check. It comes before the load, so an
    // oversized picture is refused before its pixels are decoded.
    checkSize(name, std::uint64_t(w), std::uint64_t(h));
    // The final 4 asks for RGBA whatever the file holds; `n` still receives the file's own channel
    // count.
    unsigned char* data = stbi_load_from_memory(bytes.data(), len, &w, &h, &n, 4);
    if (!data) throw std::runtime_error(name + ": not a readable picture (" + stbi_failure_reason() + ")");
    auto bmp = create(w, h, true, 0);
    auto& px = bmp->_pixels;
    for (std::size_t i = 0; i < px.size(); ++i) {
        const unsigned char* p = data + i * 4;
        // Reorders the bytes R, G, B, A into an ARGB word: 10 20 30 FF in hex becomes 0xFF102030.
        px[i] = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(data);
    return bmp;
}

std::vector<std::uint8_t> BitmapData::encodePNG() const {
    std::vector<std::uint8_t> rgba(_pixels.size() * 4);
    // The reverse of the packing in decode. Alpha stays straight here, unlike in the copy that
    // getTexture uploads.
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        const std::uint32_t v = _pixels[i];
        rgba[i * 4] = channel(v, 16);
        rgba[i * 4 + 1] = channel(v, 8);
        rgba[i * 4 + 2] = channel(v, 0);
        rgba[i * 4 + 3] = channel(v, 24);
    }
    std::vector<std::uint8_t> out;
    // A bitmap without pixels gives no bytes, which savePNG reports as a failure before it creates
    // a file.
    if (_width == 0 || _height == 0) return out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(ctx);
            const auto* b = static_cast<const std::uint8_t*>(data);
            // Appends, so the result is complete however many pieces the writer delivers.
            o->insert(o->end(), b, b + size);
        },
        &out, _width, _height, 4, rgba.data(), _width * 4);
    return out;
}

bool BitmapData::savePNG(const std::string& path) const {
    const auto bytes = encodePNG();
    if (bytes.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may only fail to reach the disk at that point.
    return std::fclose(f) == 0 && ok;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const noexcept {
    // Outside the bitmap the result is 0, the same as a transparent black pixel. After dispose the
    // size is 0, so each position counts as outside.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    return _pixels[index(_width, x, y)];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) noexcept {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[index(_width, x, y)] = fix(argb);
    // Tells getTexture that its uploaded copy is out of date; the upload itself waits for the next
    // call there.
    _dirty = true;
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) noexcept {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    auto& p = _pixels[index(_width, x, y)];
    // Keeps the old alpha and ignores the top byte of `rgb`: 0x80112233 set to 0x445566 gives
    // 0x80445566, which then goes through fix.
    p = fix((p & 0xFF000000u) | (rgb & 0xFFFFFF));
    _dirty = true;
}

void BitmapData::fillRect(const geom::Rectangle& r, std::uint32_t argb) {
    const IRect ir = toPixels(r);
    const std::int64_t x0 = std::max<std::int64_t>(ir.x, 0), y0 = std::max<std::int64_t>(ir.y, 0);
    // Added in 64 bits so that a huge rectangle cannot overflow. x -5 with width 8 fills columns 0
    // to 2; a negative width leaves x1 below x0 and fills nothing.
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t(ir.x) + ir.w, _width);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t(ir.y) + ir.h, _height);
    const std::uint32_t v = fix(argb);
    for (auto y = y0; y < y1; ++y)
        for (auto x = x0; x < x1; ++x) _pixels[index(_width, int(x), int(y))] = v;
    _dirty = true;
}

void BitmapData::copyPixels(const BitmapData& src, const geom::Rectangle& srcRect, const geom::Point& destPoint) {
    const IRect r = toPixels(srcRect);
    std::int64_t sx = r.x, sy = r.y, w = r.w, h = r.h;
    std::int64_t dx = num::toInt(destPoint.x), dy = num::toInt(destPoint.y);
    // Pixels are replaced, alpha included, not blended. When nothing remains after clipping, the
    // method returns before setting `_dirty`, which saves a needless upload.
    if (!clipCopy(sx, sy, dx, dy, w, h, src._width, src._height, _width, _height)) return;
    // A copy of the block first, so that overlapping copies within one bitmap read the old pixels.
    std::vector<std::uint32_t> block(static_cast<std::size_t>(w * h));
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x)
            block[static_cast<std::size_t>(y * w + x)] = src._pixels[index(src._width, int(sx + x), int(sy + y))];
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x)
            _pixels[index(_width, int(dx + x), int(dy + y))] = fix(block[static_cast<std::size_t>(y * w + x)]);
    _dirty = true;
}

std::uint32_t BitmapData::threshold(const BitmapData& src, const geom::Rectangle& srcRect,
                                    const geom::Point& destPoint, const std::string& operation,
                                    std::uint32_t thresholdValue, std::uint32_t color, std::uint32_t mask,
                                    bool copySource) {
    // The comparison is chosen once, before the loops. An unknown operation returns 0 and leaves
    // the bitmap untouched.
    bool (*test)(std::uint32_t, std::uint32_t) = nullptr;
    if (operation == "<") test = [](std::uint32_t a, std::uint32_t b) { return a < b; };
    else if (operation == "<=") test = [](std::uint32_t a, std::uint32_t b) { return a <= b; };
    else if (operation == ">") test = [](std::uint32_t a, std::uint32_t b) { return a > b; };
    else if (operation == ">=") test = [](std::uint32_t a, std::uint32_t b) { return a >= b; };
    else if (operation == "==") test = [](std::uint32_t a, std::uint32_t b) { return a == b; };
    else if (operation == "!=") test = [](std::uint32_t a, std::uint32_t b) { return a != b; };
    else return 0;
    const IRect r = toPixels(srcRect);
    std::int64_t sx = r.x, sy = r.y, w = r.w, h = r.h;
    std::int64_t dx = num::toInt(destPoint.x), dy = num::toInt(destPoint.y);
    if (!clipCopy(sx, sy, dx, dy, w, h, src._width, src._height, _width, _height)) return 0;
    // The source block is copied first, as in copyPixels, because `src` may be this same bitmap.
    std::vector<std::uint32_t> block(static_cast<std::size_t>(w * h));
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x)
            block[static_cast<std::size_t>(y * w + x)] = src._pixels[index(src._width, int(sx + x), int(sy + y))];
    // The mask applies to both sides of an unsigned comparison. With mask 0x00FF0000, threshold
    // 0x00800000 and "<", the pixel 0xFF400000 is compared as 0x00400000 and passes. The returned
    // count covers passing pixels only, not those written by `copySource`.
    const std::uint32_t key = thresholdValue & mask;
    std::uint32_t count = 0;
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x) {
            const std::uint32_t s = block[static_cast<std::size_t>(y * w + x)];
            auto& d = _pixels[index(_width, int(dx + x), int(dy + y))];
            if (test(s & mask, key)) {
                d = fix(color);
                ++count;
            } else if (copySource) {
                d = fix(s);
            }
        }
    _dirty = true;
    return count;
}

void BitmapData::draw(const DisplayObject& source, const geom::Matrix* matrix) {
    if (_disposed || _pixels.empty()) return;
    // The source itself is placed by `matrix` alone: its own transform and visible flag are not
    // consulted, while those of its descendants are.
    const geom::Matrix base = matrix ? *matrix : geom::Matrix();
    // The source and its visible descendants, each with its transform to bitmap pixels.
    struct Item {
        const DisplayObject* obj;
        geom::Matrix m;
    };
    std::vector<Item> items{{&source, base}};
    // The list grows while it is walked, so items are reached by index; a reference or iterator
    // would be left dangling when push_back reallocates.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* c = dynamic_cast<const DisplayObjectContainer*>(items[i].obj);
        if (!c) continue;
        // Children draw over their parent's drawing, in order.
        for (const auto& child : c->children()) {
            if (!child->visible) continue;
            // Starts from the child's own transform and appends its parent's accumulated one, so
            // `m` leads from the child's coordinates to bitmap pixels.
            geom::Matrix m = child->localTransform();
            m.concat(items[i].m);
            items.push_back({child.get(), m});
        }
    }
    constexpr int kSub = 4;  // 4×4 samples per pixel
    for (const auto& it : items) {
        const Graphics* g = it.obj->graphicsOrNull();
        if (!g) continue;
        // Samples are taken in bitmap pixels and mapped back through the inverse, so insideShape
        // can ignore rotation and scale.
        geom::Matrix inv = it.m;
        inv.invert();
        for (const auto& s : g->shapes()) {
            const geom::Rectangle lb = shapeBounds(s);
            // Bounding box in bitmap pixels.
            double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
            // All four corners are transformed because after a rotation any of them may be the
            // outermost.
            for (auto [px, py] : {std::pair{lb.x, lb.y}, {lb.right(), lb.y}, {lb.x, lb.bottom()}, {lb.right(), lb.bottom()}}) {
                const auto p = it.m.transformPoint({px, py});
                bx0 = std::min(bx0, p.x);
                by0 = std::min(by0, p.y);
                bx1 = std::max(bx1, p.x);
                by1 = std::max(by1, p.y);
            }
            if (!std::isfinite(bx0) || !std::isfinite(by0) || !std::isfinite(bx1) || !std::isfinite(by1)) continue;
            // The box is limited to the bitmap here, so the loops need no range check. In a bitmap
            // 100 wide, a right edge of 1e12 becomes 100 and then column 99. A box wholly to one
            // side leaves the end before the start, and nothing is drawn.
            const int x0 = std::max(0, num::floor(std::max(bx0, -1.0)));
            const int y0 = std::max(0, num::floor(std::max(by0, -1.0)));
            const int x1 = std::min(_width - 1, num::floor(std::min(bx1, double(_width))));
            const int y1 = std::min(_height - 1, num::floor(std::min(by1, double(_height))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    int hits = 0;
                    for (int sy = 0; sy < kSub; ++sy)
                        for (int sx = 0; sx < kSub; ++sx) {
                            // Samples lie at the centres of a 4x4 grid, at 0.125, 0.375, 0.625 and
                            // 0.875 of the pixel each way.
                            const auto l = inv.transformPoint({x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub});
                            if (insideShape(s, l.x, l.y)) ++hits;
                        }
                    if (hits == 0) continue;
                    auto& d = _pixels[index(_width, x, y)];
                    // Coverage scales the alpha: 8 hits of 16 with a shape alpha of 0.5 blend at
                    // 0.25. Each shape blends onto the result of those before it.
                    d = fix(blendOver(d, s.color, s.alpha * hits / double(kSub * kSub)));
                }
        }
    }
    _dirty = true;
}

void BitmapData::dispose() {
    releaseTexture();
    _pixels.clear();
    _pixels.shrink_to_fit();
    // With both sides 0 the pixel methods treat each position as outside, and `_disposed` makes
    // draw and getTexture return early.
    _width = 0;
    _height = 0;
    _disposed = true;
}

// `_dirty` need not be set here: the next getTexture finds no texture, makes one and marks it for
// upload itself.
void BitmapData::releaseTexture() { _texture.reset(); }

gl::Handle BitmapData::getTexture(gl::GLContext& gl) {
    if (_disposed || _pixels.empty()) return 0;
    if (_texture && _texture.context() != gl.serial()) {
        _texture.reset();  // made in a context that no longer serves this caller
        _dirty = true;
    }
    const bool fresh = !_texture;
    if (fresh) {
        _texture = gl::TextureObject(gl, gl.createTexture());
        _dirty = true;
    }
    gl.bindTexture(gl::GL::TEXTURE_2D, _texture.get());
    if (fresh) {
        // These settings belong to the texture object, so they are made once, when it is new. Only
        // level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without
        // LINEAR the texture would be incomplete.
        gl.texParameteri(gl::GL::TEXTURE_2D, gl::GL::TEXTURE_WRAP_S, gl::GL::CLAMP_TO_EDGE);
        gl.texParameteri(gl::GL::TEXTURE_2D, gl::GL::TEXTURE_WRAP_T, gl::GL::CLAMP_TO_EDGE);
        gl.texParameteri(gl::GL::TEXTURE_2D, gl::GL::TEXTURE_MIN_FILTER, gl::GL::LINEAR);
        gl.texParameteri(gl::GL::TEXTURE_2D, gl::GL::TEXTURE_MAG_FILTER, gl::GL::LINEAR);
    }
    // An unchanged bitmap is only bound; any change, even to one pixel, sends the whole picture
    // again.
    if (_dirty) {
        std::vector<std::uint8_t> rgba(_pixels.size() * 4);
        for (std::size_t i = 0; i < _pixels.size(); ++i) {
            const std::uint32_t v = _pixels[i];
            const std::uint32_t a = v >> 24;
            // Colours are multiplied by alpha for the texture only, rounded to nearest: 200 at
            // alpha 128 gives (25600 + 127) / 255 = 100. Linear filtering then does not bleed the
            // colour of transparent pixels into their neighbours. Whoever draws the texture must
            // blend it as premultiplied.
            auto pm = [a](std::uint32_t c) { return static_cast<std::uint8_t>((c * a + 127) / 255); };
            rgba[i * 4] = pm(channel(v, 16));
            rgba[i * 4 + 1] = pm(channel(v, 8));
            rgba[i * 4 + 2] = pm(channel(v, 0));
            rgba[i * 4 + 3] = static_cast<std::uint8_t>(a);
        }
        gl.pixelStorei(gl::GL::UNPACK_ALIGNMENT, 1);
        gl.texImage2D(gl::GL::TEXTURE_2D, 0, gl::GL::RGBA, _width, _height, 0, gl::GL::RGBA,
                      gl::GL::UNSIGNED_BYTE, rgba.data());
        _dirty = false;
    }
    // The bitmap keeps ownership of the texture, so the caller must not delete it. The handle
    // holds until dispose, releaseTexture or a call with another context, and the texture is left
    // bound.
    return _texture.get();
}

}  // namespace platform::display
