#pragma once
// Reading a whole file that comes from outside the program (an asset, a level, a script): a
// regular file only, of at most a given size, so that a directory, a device or a pipe in a
// file's place, or a file far larger than any of its kind, is refused before it is read, with
// the reason. The caller names the file in its own error around the reason.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::assets {

// The most bytes a file of each kind may hold.
struct FileLimits {
    static constexpr std::size_t kPicture = std::size_t(64) << 20;
    static constexpr std::size_t kSound = std::size_t(256) << 20;
    static constexpr std::size_t kFont = std::size_t(32) << 20;
    static constexpr std::size_t kText = std::size_t(16) << 20;
    static constexpr std::size_t kOther = std::size_t(64) << 20;
    // The limit of a manifest asset type ("image", "sound", "music", "font", "text", others).
    static std::size_t ofType(const std::string& type);
};

// The bytes of the regular file at `path`, at most `maxBytes` of them, into `out`; on failure
// `out` is left empty and the reason is returned ("the file does not exist", "it is a
// directory, not a file", "it is not a regular file", "the file holds N bytes, more than the M
// allowed", "the file cannot be opened: ...", "read error: ...").
std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);
std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out);
// The same checks without reading: the reason the file could not be read, or nothing.
std::optional<std::string> checkRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace platform::assets
