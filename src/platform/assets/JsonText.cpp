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

std::optional<std::string> parseJson(std::string_view text, nlohmann::json& out, std::size_t maxContainers) {
    out = nullptr;
    nlohmann::json doc;
    struct TooMany {};
    std::size_t containers = 0;
    try {
        if (maxContainers == std::numeric_limits<std::size_t>::max()) {
            doc = nlohmann::json::parse(text.begin(), text.end());
        } else {
            using Event = nlohmann::json::parse_event_t;
            doc = nlohmann::json::parse(text.begin(), text.end(), [&](int, Event event, nlohmann::json&) {
                if ((event == Event::object_start || event == Event::array_start) && ++containers > maxContainers)
                    throw TooMany{};
                return true;
            });
        }
    } catch (const TooMany&) {
        return "it holds more than " + std::to_string(maxContainers) + " objects and arrays";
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
