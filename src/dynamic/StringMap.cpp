#include "dynamic/StringMap.hpp"

namespace dynamic {

const Dynamic& StringMap::get(std::string_view key) const noexcept {
    auto it = _items.find(key);
    return it == _items.end() ? null() : it->second;
}

void StringMap::set(std::string_view key, Dynamic value) {
    auto it = _items.find(key);
    if (it != _items.end())
        it->second = std::move(value);
    else
        _items.emplace(std::string(key), std::move(value));
}

bool StringMap::remove(std::string_view key) {
    auto it = _items.find(key);
    if (it == _items.end()) return false;
    _items.erase(it);
    return true;
}

std::vector<std::string> StringMap::keys() const {
    std::vector<std::string> out;
    out.reserve(_items.size());
    for (const auto& [k, v] : _items) out.push_back(k);
    return out;
}

}  // namespace dynamic
