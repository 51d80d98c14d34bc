#pragma once
// A string-keyed map of values (the interpreter's variable map, script maps). Lookups take a
// std::string_view and do not allocate.

#include <cstdint>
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

    StringMap() noexcept : _generation(nextGeneration()) {}
    StringMap(const StringMap& other) : _items(other._items), _generation(nextGeneration()) {}
    StringMap(StringMap&& other) noexcept;
    StringMap& operator=(const StringMap& other);
    StringMap& operator=(StringMap&& other) noexcept;
    ~StringMap() = default;

    bool exists(std::string_view key) const noexcept { return _items.find(key) != _items.end(); }
    // The value under key, or null when the key is absent.
    const Dynamic& get(std::string_view key) const noexcept;
    void set(std::string_view key, Dynamic value);
    bool remove(std::string_view key);
    void clear() noexcept {
        _items.clear();
        _generation = nextGeneration();
    }
    std::vector<std::string> keys() const;
    std::size_t size() const noexcept { return _items.size(); }
    const Storage& items() const noexcept { return _items; }
    // The stored value under key, or nullptr; for callers that keep the address (see
    // generation).
    Dynamic* find(std::string_view key) noexcept {
        auto it = _items.find(key);
        return it == _items.end() ? nullptr : &it->second;
    }

    // Never the same for two maps, and changes whenever a stored value may have gone (a
    // removal, a clear, an assignment of the whole map): an address from find stays good for
    // as long as the generation is the one it was taken under. Adding keys keeps it.
    std::uint64_t generation() const noexcept { return _generation; }

private:
    static std::uint64_t nextGeneration() noexcept;

    Storage _items;
    std::uint64_t _generation;
};

}  // namespace dynamic
