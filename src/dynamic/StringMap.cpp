// The string-keyed map's reads, writes, removals and generations.

#include "dynamic/StringMap.hpp"

#include <atomic>

namespace dynamic {

// One counter serves every map in the process, so no two draw the same number. Relaxed order is
// enough because only uniqueness matters.
std::uint64_t StringMap::nextGeneration() noexcept {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

StringMap::StringMap(StringMap&& other) noexcept
    : _items(std::move(other._items)), _generation(nextGeneration()) {
    // A moved-from container is valid but its contents are unspecified, so it is emptied
    // explicitly.
    other._items.clear();
    other._generation = nextGeneration();
}

StringMap& StringMap::operator=(const StringMap& other) {
    if (this != &other) {
        _items = other._items;
        _generation = nextGeneration();
    }
    return *this;
}

StringMap& StringMap::operator=(StringMap&& other) noexcept {
    // Without this test a self-move would clear the map's own entries.
    if (this != &other) {
        _items = std::move(other._items);
        other._items.clear();
        _generation = nextGeneration();
        other._generation = nextGeneration();
    }
    return *this;
}

const Dynamic& StringMap::get(std::string_view key) const noexcept {
    auto it = _items.find(key);
    return it == _items.end() ? null() : it->second;
}

void StringMap::set(std::string_view key, Dynamic value) {
    auto it = _items.find(key);
    // Neither branch draws a new generation: an existing value is assigned in place, and
    // unordered_map keeps element addresses even when an insertion rehashes.
    if (it != _items.end())
        it->second = std::move(value);
    else
        _items.emplace(std::string(key), std::move(value));
}

bool StringMap::remove(std::string_view key) {
    auto it = _items.find(key);
    if (it == _items.end()) return false;
    _items.erase(it);
    _generation = nextGeneration();
    return true;
}

std::vector<std::string> StringMap::keys() const {
    std::vector<std::string> out;
    // The names are copies in unspecified order, so a caller may change the map while walking
    // them.
    out.reserve(_items.size());
    for (const auto& [k, v] : _items) out.push_back(k);
    return out;
}

}  // namespace dynamic
