// The text rules of the atlas description readers: the integer rule, trimming, line and field
// splitting, the path rules for page and region names, and the error that names the file.

#include "rovurivo/graphics/atlas/AtlasText.hpp"

#include "num/Numbers.hpp"

namespace rovurivo::graphics::atlas {

// The base class is initialised before the members, so the message is built while both strings are
// still whole; only then are they moved.
AtlasFileError::AtlasFileError(std::string file, std::string fault)
    : std::runtime_error(file + ": " + fault), _file(std::move(file)), _fault(std::move(fault)) {}

namespace text {

namespace {

bool isTrimmed(char c) { return (c >= 9 && c <= 13) || c == ' '; }
bool isSeparator(char c) { return c == '/' || c == '\\'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Reads the number at the start and ignores what follows: "12px" gives 12, and text without digits
// gives 0, neither reported as out of range. outOfRange may be null.
std::int32_t parseInt(std::string_view s, bool* outOfRange) {
    std::int64_t value = 0;
    bool over = false;
    auto accumulate = [&](int base, int digit) {
        value = value * base + digit;
        // The limit is one above INT32_MAX so that the digits of -2147483648 pass unmarked;
        // without the minus sign, the same value is caught by the final range test.
        if (value > INT32_MAX + std::int64_t{1}) {
            // Out of range: keep only the low 32 bits, which the rest of the digits still
            // determine, so that long digit strings cannot overflow the accumulator.
            over = true;
            value &= 0xFFFFFFFF;
        }
    };
    bool negative = false;
    std::size_t i = 0;
    // The hexadecimal prefix counts only at the very start: "0x10" gives 16, but " 0x10" and
    // "-0x10" take the decimal branch and stop at the x with 0.
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        for (i = 2; i < s.size(); ++i) {
            const int d = hexDigit(s[i]);
            if (d < 0) break;
            accumulate(16, d);
        }
    } else {
        while (i < s.size() && isTrimmed(s[i])) ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negative = s[i] == '-';
            ++i;
        }
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) accumulate(10, s[i] - '0');
    }
    if (negative) value = -value;
    if (over || value > INT32_MAX || value < INT32_MIN) over = true;
    if (outOfRange) *outOfRange = over;
    return num::wrap(value);
}

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isTrimmed(s[b])) ++b;
    while (e > b && isTrimmed(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// Empty fields are kept, so n separators give n + 1 fields: "a,,b," gives "a", "", "b" and "", and
// an empty input gives one empty field.
std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

// Unlike split, a final line break adds no empty line: "a\r\n\nb\n" gives "a", "" and "b", and an
// empty input gives no lines.
std::vector<std::string> lines(std::string_view s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t at = s.find('\n', start);
        const bool last = at == std::string_view::npos;
        if (last) at = s.size();
        std::size_t end = at;
        // The end > start test keeps an empty line from looking at the character before it.
        if (end > start && s[end - 1] == '\r') --end;
        out.emplace_back(s.substr(start, end - start));
        if (last) break;
        start = at + 1;
    }
    return out;
}

// The separator itself is dropped, so "a/b.png" gives "a", while "/x" gives the same empty result
// as a name without a separator.
std::string directory(std::string_view id) {
    if (id == "." || id == "..") return std::string(id);
    const std::size_t at = id.find_last_of("/\\");
    if (at == std::string_view::npos) return {};
    return std::string(id.substr(0, at));
}

std::string extension(std::string_view name) {
    const std::size_t sep = name.find_last_of("/\\");
    // Only the last segment is searched, so the dot in "a.b/c" does not count. "x.tar.gz" gives
    // "gz", and ".png" gives "png".
    const std::string_view last = sep == std::string_view::npos ? name : name.substr(sep + 1);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string_view::npos) return {};
    return std::string(last.substr(dot + 1));
}

// Keeps the segments as a stack that ".." pops: "a/./b/../c" becomes "a/c".
std::string normalize(std::string_view path) {
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    const bool leading = !s.empty() && s[0] == '/';
    std::vector<std::string> kept;
    bool keptExtraSlash = false;  // the one "/" kept in addition after a ":" segment
    for (const std::string& seg : split(s, '/')) {
        if (seg.empty()) {
            if (!kept.empty() && !keptExtraSlash && !kept.back().empty() && kept.back().back() == ':') {
                kept.emplace_back();
                keptExtraSlash = true;
            }
            continue;
        }
        keptExtraSlash = false;
        if (seg == ".") continue;
        if (seg == "..") {
            // A ".." with nothing left to pop is kept, so "a/../../b" becomes "../b"; a kept ".."
            // is never popped by the next one.
            if (!kept.empty() && kept.back() != "..") {
                kept.pop_back();
                continue;
            }
            kept.push_back(seg);
            continue;
        }
        kept.push_back(seg);
    }
    std::string out = leading ? "/" : "";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) out += '/';
        out += kept[i];
    }
    // A kept empty segment at the end leaves a slash to remove; the size test spares a lone "/".
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string join(const std::vector<std::string>& segments) {
    std::string out;
    for (const std::string& seg : segments) {
        if (seg.empty()) continue;
        // A segment that begins with a separator may double it here; normalize then folds "a//b"
        // into "a/b".
        if (!out.empty() && !isSeparator(out.back())) out += '/';
        out += seg;
    }
    return normalize(out);
}

bool staysInsideRoot(std::string_view id) {
    if (id.empty()) return true;
    if (id[0] == '/' || id[0] == '\\') return false;
    // After normalizing, a ".." remains only where the path climbs above its start: "a/../b"
    // passes and "a/../../b" fails.
    for (const std::string& seg : split(normalize(id), '/')) {
        if (seg == "..") return false;
    }
    // The colon is sought in the id as given, since normalizing turns "c:/../a" into "a". Only the
    // first segment matters: "a/b:c" passes.
    const std::size_t colon = id.find(':');
    const std::size_t sep = id.find_first_of("/\\");
    if (colon != std::string_view::npos && (sep == std::string_view::npos || colon < sep)) return false;
    return true;
}

}  // namespace text
}  // namespace rovurivo::graphics::atlas
