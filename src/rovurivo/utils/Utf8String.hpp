#pragma once
// A UTF-8 string seen as a sequence of code points: lengths, indexes and substrings count code
// points, not bytes. It has no storage of its own; every operation takes the string as its
// first operand and returns a new string or a number.
//
// The length of each step is taken from the first byte alone: below 0x80 one byte, 0x80 to
// 0xDF two (a stray continuation byte counts as the start of a two-byte code point), 0xE0 to
// 0xEF three, 0xF0 and above four. A first byte that announces more bytes than the string
// still holds raises std::runtime_error("Invalid UTF8").

#include <cstdint>
#include <string>

namespace dynamic {
class Registry;
}

namespace rovurivo::utils {

class Utf8String {
public:
    Utf8String() = delete;

    static const std::string& _new(const std::string& s) { return s; }
    // The number of code points.
    static std::int32_t get_length(const std::string& s);
    // The code point at code-point index pos (0 or less: the first); 0 at or past the end.
    static std::int32_t charCodeAt(const std::string& s, std::int32_t pos);
    // fromCharCode(charCodeAt(s, pos)).
    static std::string charAt(const std::string& s, std::int32_t pos);
    // At most len code points from code-point index pos; empty for len 0 or less.
    static std::string substr(const std::string& s, std::int32_t pos, std::int32_t len);
    static std::string concat(const std::string& s, const std::string& rhs);
    // The UTF-8 encoding of one code point. A value outside 0 .. 0x10FFFF is not a code point
    // and gives the replacement character U+FFFD.
    static std::string fromCharCode(std::int32_t unicode);

    // The byte length of the code point whose first byte is at `at` (checked against the end).
    static std::size_t stepAt(const std::string& s, std::size_t at);
    // Decodes the code point at byte offset `at` (its length from stepAt).
    static std::int32_t decodeAt(const std::string& s, std::size_t at);

    // By name: rovurivo.utils.Utf8String and its class-wide operations.
    static void registerClass(dynamic::Registry& registry);
};

}  // namespace rovurivo::utils
