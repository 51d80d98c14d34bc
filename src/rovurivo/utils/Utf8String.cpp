// Code-point operations on UTF-8 text: length, characters, codes, substrings and joins.

#include "rovurivo/utils/Utf8String.hpp"

#include <stdexcept>

#include "dynamic/Registry.hpp"

namespace rovurivo::utils {

namespace {
// Bytes 0x80 to 0xBF fall into the second test together with the two-byte lead bytes. The result
// is at least 1, so a walk that adds it keeps moving forward.
std::size_t announced(unsigned char b) {
    if (b < 0x80) return 1;
    if (b <= 0xDF) return 2;
    if (b <= 0xEF) return 3;
    return 4;
}
}  // namespace

std::size_t Utf8String::stepAt(const std::string& s, std::size_t at) {
    const std::size_t n = announced(static_cast<unsigned char>(s[at]));
    // Comparing with the bytes left needs at to be no greater than the size, or the subtraction
    // wraps. At exactly the end s[at] is the zero terminator, so n is 1 against 0 bytes left and
    // this raises.
    if (n > s.size() - at) throw std::runtime_error("Invalid UTF8");
    return n;
}

std::int32_t Utf8String::decodeAt(const std::string& s, std::size_t at) {
    const std::size_t n = stepAt(s, at);
    // Going through unsigned char keeps bytes from 0x80 up positive where char is signed.
    auto b = [&](std::size_t i) { return static_cast<std::int32_t>(static_cast<unsigned char>(s[at + i])); };
    switch (n) {
        case 1: return b(0);
        case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        // For example, the bytes E2 82 AC give 0x2000 | 0x80 | 0x2C, which is 0x20AC.
        case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

std::int32_t Utf8String::get_length(const std::string& s) {
    std::int32_t count = 0;
    for (std::size_t at = 0; at < s.size(); at += stepAt(s, at)) ++count;
    return count;
}

std::int32_t Utf8String::charCodeAt(const std::string& s, std::int32_t pos) {
    std::size_t at = 0;
    for (std::int32_t i = 0; i < pos; ++i) {
        // Tested before the step, because stepAt raises when it is asked at the end.
        if (at >= s.size()) return 0;
        at += stepAt(s, at);
    }
    if (at >= s.size()) return 0;
    return decodeAt(s, at);
}

// Past the end the code is 0, so the result is a string of one zero byte, not an empty one.
std::string Utf8String::charAt(const std::string& s, std::int32_t pos) { return fromCharCode(charCodeAt(s, pos)); }

std::string Utf8String::substr(const std::string& s, std::int32_t pos, std::int32_t len) {
    std::size_t start = 0;
    for (std::int32_t i = 0; i < pos; ++i) {
        if (start >= s.size()) return "";
        start += stepAt(s, start);
    }
    if (start >= s.size() || len <= 0) return "";
    std::size_t end = start;
    // A len greater than what is left stops at the end of the string. For "aéb" with pos 1 and len
    // 1, start is 1 and end is 3.
    for (std::int32_t i = 0; i < len && end < s.size(); ++i) end += stepAt(s, end);
    return s.substr(start, end - start);
}

std::string Utf8String::concat(const std::string& s, const std::string& rhs) {
    std::string out;
    out.reserve(s.size() + rhs.size());
    out += s;
    out += rhs;
    return out;
}

std::string Utf8String::fromCharCode(std::int32_t u) {
    // Replaced before the length is chosen, so -1 comes out as the three bytes EF BF BD.
    if (u < 0 || u > 0x10FFFF) u = 0xFFFD;
    std::string out;
    out.reserve(4);
    const auto put = [&](std::int32_t v) { out.push_back(static_cast<char>(static_cast<unsigned char>(v))); };
    if (u < 0x80) {
        put(u);
    } else if (u < 0x800) {
        put(0xC0 | (u >> 6));
        put(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        put(0xE0 | (u >> 12));
        put(0x80 | ((u >> 6) & 0x3F));
        put(0x80 | (u & 0x3F));
    } else {
        put(0xF0 | (u >> 18));
        put(0x80 | ((u >> 12) & 0x3F));
        put(0x80 | ((u >> 6) & 0x3F));
        put(0x80 | (u & 0x3F));
    }
    return out;
}

// Every operation takes the string first, as the typed ones do; a value of another kind fails
// naming the argument and the operation.
void Utf8String::registerClass(dynamic::Registry& registry) {
    // stepAt and decodeAt stay out of the registry; they work on byte offsets, while the
    // operations below that take an index count code points.
    registry.statics("rovurivo.utils.Utf8String")
        .staticMethod("_new", [](const std::string& s) { return s; })
        .staticMethod("get_length", &get_length)
        .staticMethod("charCodeAt", &charCodeAt)
        .staticMethod("charAt", &charAt)
        .staticMethod("substr", &substr)
        .staticMethod("concat", &concat)
        .staticMethod("fromCharCode", &fromCharCode);
}

}  // namespace rovurivo::utils
