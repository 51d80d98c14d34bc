#pragma once
// A string-keyed map of values (the interpreter's variable map, script maps). Lookups take a
// std::string_view and do not allocate.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dynamic/Dynamic.hpp"

namespace dynamic {

// Hash for std::string keys that also accepts std::string_view (heterogeneous lookup).
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

class StringMap {
public:
    using Storage = std::unordered_map<std::string, Dynamic, NameHash, std::equal_to<>>;

    bool exists(std::string_view key) const noexcept { return _items.find(key) != _items.end(); }
    // The value under key, or null when the key is absent.
    const Dynamic& get(std::string_view key) const noexcept;
    void set(std::string_view key, Dynamic value);
    bool remove(std::string_view key);
    void clear() noexcept { _items.clear(); }
    std::vector<std::string> keys() const;
    std::size_t size() const noexcept { return _items.size(); }
    const Storage& items() const noexcept { return _items; }

private:
    Storage _items;
};

}  // namespace dynamic
