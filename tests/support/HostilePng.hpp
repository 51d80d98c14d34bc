#pragma once
// Hand-made PNG files for the decoder's refusals: chunks with their checksums, and a zlib
// stream that inflates to far more than its few bytes (one dynamic-Huffman block of copies of
// 258 bytes, two bits each: about 1 MB of stream a GiB).

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline std::uint32_t pngCrc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

inline void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

// Appends one chunk; `crcDelta` is added to its checksum (0 for a right one).
inline void pngChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data,
                     std::uint32_t crcDelta = 0) {
    putBigEndian(out, std::uint32_t(data.size()));
    const std::size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, pngCrc(&out[from], out.size() - from) + crcDelta);
}

inline std::vector<std::uint8_t> pngHeader(std::uint32_t w, std::uint32_t h, std::uint8_t depth = 8,
                                           std::uint8_t colour = 6, std::uint8_t interlace = 0) {
    std::vector<std::uint8_t> d;
    putBigEndian(d, w);
    putBigEndian(d, h);
    d.insert(d.end(), {depth, colour, 0, 0, interlace});
    return d;
}

// A zlib stream of one zero byte followed by `copies` copies of 258 zero bytes, left open
// (no end of block, no checksum) when `finished` is false.
inline std::vector<std::uint8_t> zlibZeros(std::size_t copies, bool finished = true) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::uint32_t acc = 0;
    int bits = 0;
    auto put = [&](std::uint32_t v, int n) {  // a number, least significant bit first
        for (int i = 0; i < n; ++i) {
            acc |= ((v >> i) & 1u) << bits;
            if (++bits == 8) {
                out.push_back(std::uint8_t(acc));
                acc = 0;
                bits = 0;
            }
        }
    };
    auto code = [&](std::uint32_t c, int n) {  // a Huffman code, most significant bit first
        for (int i = n - 1; i >= 0; --i) put((c >> i) & 1u, 1);
    };
    put(1, 1);   // the last block
    put(2, 2);   // dynamic Huffman codes
    put(29, 5);  // 286 literal/length codes
    put(1, 5);   // 2 distance codes
    put(14, 4);  // 18 code-length codes
    // Code lengths in their sending order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1:
    // 18 gets 1 bit, 1 and 2 get 2 bits (codes: 18 = 0, 1 = 10, 2 = 11).
    for (int len : {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2}) put(std::uint32_t(len), 3);
    // Literal 0 and end of block 256 get 2 bits (10, 11), length 258 (285) 1 bit (0); both
    // distance codes 1 bit.
    code(3, 2);             // literal 0: length 2
    code(0, 1); put(127, 7);  // 138 zeros
    code(0, 1); put(106, 7);  // 117 zeros
    code(3, 2);             // 256: length 2
    code(0, 1); put(17, 7);   // 28 zeros
    code(2, 2);             // 285: length 1
    code(2, 2); code(2, 2);  // distances 1 and 2: length 1
    code(2, 2);             // the literal 0
    for (std::size_t i = 0; i < copies; ++i) {
        code(0, 1);
        code(0, 1);
    }  // 258 bytes at distance 1
    if (finished) {
        code(3, 2);  // end of block
        if (bits) out.push_back(std::uint8_t(acc));
        putBigEndian(out, 0);  // the checksum is not what is tested
    } else if (bits) {
        out.push_back(std::uint8_t(acc));
    }
    return out;
}

// A zlib stream that stores `data` as it is (one block without compression).
inline std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = {0x78, 0x01, 0x01};
    const auto n = std::uint16_t(data.size());
    out.insert(out.end(), {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(~n), std::uint8_t(~n >> 8)});
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

// A whole PNG of the given header and data stream.
inline std::vector<std::uint8_t> pngFile(const std::vector<std::uint8_t>& header, const std::vector<std::uint8_t>& stream,
                                         std::uint32_t headerCrcDelta = 0) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    pngChunk(out, "IHDR", header, headerCrcDelta);
    pngChunk(out, "IDAT", stream);
    pngChunk(out, "IEND", {});
    return out;
}

}  // namespace testsupport
