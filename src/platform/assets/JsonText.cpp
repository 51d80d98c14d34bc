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

std::optional<std::string> parseJson(std::string_view text, nlohmann::json& out) {
    return parseJson(text, out, std::numeric_limits<std::size_t>::max());
}

namespace {

// The objects and arrays of a JSON text, counted by their opening brackets outside strings, in
// one pass over the text; counting stops once it passes `stopAfter`. (The parser's own callback
// cannot serve here: it looks through the whole enclosing array at the end of each object.)
std::size_t containersIn(std::string_view text, std::size_t stopAfter) {
    bool inString = false, escaped = false;
    std::size_t n = 0;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if ((c == '{' || c == '[') && ++n > stopAfter) {
            return n;
        }
    }
    return n;
}

}  // namespace

std::optional<std::string> parseJson(std::string_view text, nlohmann::json& out, std::size_t maxContainers) {
    out = nullptr;
    if (maxContainers != std::numeric_limits<std::size_t>::max() && containersIn(text, maxContainers) > maxContainers)
        return "it holds more than " + std::to_string(maxContainers) + " objects and arrays";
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
