#pragma once
// Reading JSON documents that come from files: one call that parses, refuses values nested
// deeper than a fixed bound (copying or printing such a value recurses once per level and would
// exhaust the stack) and turns every failure of the JSON library (syntax, a number too large
// for a double, ...) into a reason text, so that each reader can name its file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::assets {

// No document the program reads nests arrays and objects deeper than this.
inline constexpr std::size_t kMaxJsonNesting = 64;

// No conf, dialogue or manifest the program reads holds this many values (the largest, the asset
// manifest, holds a few hundred); a 16 MiB file of small objects would take some 600 MB to parse.
inline constexpr std::size_t kMaxJsonValues = std::size_t(1) << 18;

// Parses `text` into `out`. On failure `out` is left null and the reason is returned. A document
// of more than kMaxJsonValues values (objects, arrays and scalars; an object's keys are not
// counted) is refused before it is parsed, by one pass over the text.
std::optional<std::string> parseJson(std::string_view text, nlohmann::json& out);
// The same with bounds of its own: a document of more than `maxContainers` objects and arrays or
// of more than `maxValues` values is refused before it is parsed, so that a file of a million
// small entries is stopped before any of them is built.
std::optional<std::string> parseJson(std::string_view text, nlohmann::json& out, std::size_t maxContainers,
                                     std::size_t maxValues);

// The nesting depth of a value (a scalar is 0, [] is 1), counted without recursion; counting
// stops once it passes `stopAt`.
std::size_t jsonDepth(const nlohmann::json& value, std::size_t stopAt = kMaxJsonNesting);

// An integer JSON value that fits in 32 bits (signed or unsigned JSON integers alike; a float,
// or an integer beyond the range, gives nothing).
std::optional<std::int32_t> jsonInt32(const nlohmann::json& value);

}  // namespace platform::assets
