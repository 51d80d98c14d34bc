// The anonymous record's fields, in the order they were first set.

#include "dynamic/Record.hpp"

namespace dynamic {

// Each pair goes through set(), so a repeated name keeps its first place and takes the last value:
// {a, 1}, {b, 2}, {a, 3} gives a = 3, then b = 2.
Record::Record(std::initializer_list<Field> fields) {
    for (const auto& [k, v] : fields) set(k, v);
}

const Dynamic* Record::find(std::string_view name) const noexcept {
    for (const auto& f : _fields)
        if (f.first == name) return &f.second;
    return nullptr;
}

// The pointer leads into _fields, so a later set() that appends, or a remove(), can leave it
// dangling.
Dynamic* Record::find(std::string_view name) noexcept {
    for (auto& f : _fields)
        if (f.first == name) return &f.second;
    return nullptr;
}

const Dynamic& Record::get(std::string_view name) const noexcept {
    const Dynamic* v = find(name);
    return v ? *v : null();
}

void Record::set(std::string_view name, Dynamic value) {
    if (Dynamic* v = find(name)) {
        *v = std::move(value);
        return;
    }
    _fields.emplace_back(std::string(name), std::move(value));
}

bool Record::remove(std::string_view name) {
    for (auto it = _fields.begin(); it != _fields.end(); ++it) {
        if (it->first == name) {
            // Erasing moves the later fields up one place, keeping their order; it also
            // invalidates the iterator, hence the immediate return.
            _fields.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<std::string> Record::fieldNames() const {
    std::vector<std::string> names;
    names.reserve(_fields.size());
    for (const auto& f : _fields) names.push_back(f.first);
    return names;
}

}  // namespace dynamic
