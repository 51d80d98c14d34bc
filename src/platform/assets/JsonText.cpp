// JSON text read safely: its nesting depth, its containers and values counted before it is
// parsed, and 32-bit integers taken from it.

#include "platform/assets/JsonText.hpp"

#include <limits>
#include <utility>
#include <vector>

namespace platform::assets {

std::size_t jsonDepth(const nlohmann::json& value, std::size_t stopAt) {
    std::size_t deepest = 0;
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [v, depth] = pending.back();
        pending.pop_back();
        if (!v->is_structured()) continue;
        ++depth;
        if (depth > deepest) deepest = depth;
        if (deepest > stopAt) return deepest;
        for (const auto& kid : *v)
            if (kid.is_structured()) pending.emplace_back(&kid, depth);
    }
    return deepest;
}

namespace {

struct JsonCounts {
    std::size_t containers = 0;  // objects and arrays
    std::size_t values = 0;      // every value, containers included; keys are not values
};

// The values of a JSON text, counted in one pass over it without building any: an object or an
// array at its opening bracket, a string at its end unless a colon follows (then it is a key), a
// number or a literal at its first character. Counting stops once either count passes its bound.
// (The parser's own callback cannot serve here: it looks through the whole enclosing array at
// the end of each object.)
JsonCounts countValues(std::string_view text, std::size_t maxContainers, std::size_t maxValues) {
    JsonCounts n;
    bool inString = false, escaped = false, inToken = false, stringEnded = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') {
                inString = false;
                stringEnded = true;
            }
            continue;
        }
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (space) {
            inToken = false;
            continue;
        }
        if (stringEnded) {
            stringEnded = false;
            if (c != ':') ++n.values;
        }
        const bool tokenChar = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               c == '-' || c == '+' || c == '.';
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++n.containers;
            ++n.values;
        } else if (tokenChar && !inToken) {
            ++n.values;
        }
        inToken = tokenChar;
        if (n.containers > maxContainers || n.values > maxValues) return n;
    }
    if (stringEnded) ++n.values;
    return n;
}

std::optional<std::string> parseWithin(std::string_view text, nlohmann::json& out, std::size_t maxContainers,
                                       std::size_t maxValues) {
    out = nullptr;
    const JsonCounts n = countValues(text, maxContainers, maxValues);
    if (n.containers > maxContainers)
        return "it holds more than " + std::to_string(maxContainers) + " objects and arrays";
    if (n.values > maxValues) return "it holds more than " + std::to_string(maxValues) + " values";
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        return std::string(e.what());
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    if (jsonDepth(doc) > kMaxJsonNesting) {
        // The library frees deep values without recursion; nothing else may walk this one.
        return "values are nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    }
    out = std::move(doc);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> parseJson(std::string_view text, nlohmann::json& out) {
    return parseWithin(text, out, std::numeric_limits<std::size_t>::max(), kMaxJsonValues);
}

std::optional<std::string> parseJson(std::string_view text, nlohmann::json& out, std::size_t maxContainers,
                                     std::size_t maxValues) {
    return parseWithin(text, out, maxContainers, maxValues);
}

std::optional<std::int32_t> jsonInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return std::int32_t(u);
    }
    if (value.is_number_integer()) {
        const auto s = value.get<std::int64_t>();
        if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return std::int32_t(s);
    }
    return std::nullopt;
}

}  // namespace platform::assets
