#pragma once
// An anonymous record: named fields kept in the order they were first set. Reading a field
// that is not there gives null; setting one that is not there appends it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dynamic/Dynamic.hpp"

namespace dynamic {

class Record {
public:
    using Field = std::pair<std::string, Dynamic>;

    Record() = default;
    Record(std::initializer_list<Field> fields);

    bool has(std::string_view name) const noexcept { return find(name) != nullptr; }
    // The field's value, or null when there is no such field. Never allocates.
    const Dynamic& get(std::string_view name) const noexcept;
    void set(std::string_view name, Dynamic value);
    // Removes the field; false when there was none.
    bool remove(std::string_view name);

    // Removes every field; the field storage is kept for the fields set next.
    void clear() noexcept { _fields.clear(); }
    void reserve(std::size_t fields) { _fields.reserve(fields); }
    std::size_t capacity() const noexcept { return _fields.capacity(); }

    std::vector<std::string> fieldNames() const;
    std::size_t size() const noexcept { return _fields.size(); }
    const std::vector<Field>& fields() const noexcept { return _fields; }

    const Dynamic* find(std::string_view name) const noexcept;
    Dynamic* find(std::string_view name) noexcept;

private:
    std::vector<Field> _fields;
};

}  // namespace dynamic
