#pragma once
// Text rules shared by the atlas description readers: the integer rule (hexadecimal after
// "0x", otherwise an optional sign and decimal digits, never octal), trimming, line splitting,
// and the path rules used to name pages and regions (directory, extension, join and normalise,
// and the check that keeps a name inside the asset root). Also the error that the readers
// raise, which names the file and the fault.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rovurivo::graphics::atlas {

// A fault in an atlas description file. what() reads "<file>: <fault>"; fault() is the bare
// message text.
class AtlasFileError : public std::runtime_error {
public:
    AtlasFileError(std::string file, std::string fault);
    const std::string& file() const noexcept { return _file; }
    const std::string& fault() const noexcept { return _fault; }

private:
    std::string _file;
    std::string _fault;
};

namespace text {

// The integer rule of atlas descriptions. A text whose first two characters are "0x" or "0X"
// gives the hexadecimal digits after them; otherwise optional leading white space, one optional
// sign and decimal digits. Reading stops at the first character that does not fit; no digits
// gives 0. A value beyond the 32-bit range sets *outOfRange (when given) and yields its low
// 32 bits.
std::int32_t parseInt(std::string_view s, bool* outOfRange = nullptr);

// Removes the characters with codes 9 to 13 and 32 from both ends.
std::string trim(std::string_view s);

// Splits at every occurrence of sep; n separators give n + 1 pieces.
std::vector<std::string> split(std::string_view s, char sep);

// Splits a text into lines at LF; one CR before each LF (and at the very end) is dropped. The
// bytes after the last LF form one more line when there is at least one; a text that ends
// with LF has no empty last line.
std::vector<std::string> lines(std::string_view s);

// The text before the last "/" or "\"; empty when there is neither; "." and ".." are their
// own directory.
std::string directory(std::string_view id);

// The text after the last "." of the part after the last "/" or "\"; empty without a ".".
std::string extension(std::string_view name);

// Every "\" becomes "/"; "." segments are dropped; a segment followed by ".." goes with it (a
// ".." with nothing to drop stays); runs of "/" become one, except that a "/" right after ":"
// stays in addition; a trailing "/" is dropped, a leading one stays.
std::string normalize(std::string_view path);

// Joins the non-empty segments with "/" (none after a segment that already ends in "/" or
// "\") and normalises the result.
std::string join(const std::vector<std::string>& segments);

// Whether a normalised asset id stays inside the asset root: not absolute, no ".." segment,
// no drive or scheme prefix ("C:", "file:").
bool staysInsideRoot(std::string_view normalizedId);

}  // namespace text
}  // namespace rovurivo::graphics::atlas
