#pragma once
// The solid types of a move or a collision query: one collision type name, or a list of names
// tested in list order (the first hit wins), or none. Converts from a name, a list of names or
// nullptr, so callers write moveBy(dx, dy, "level") or collideTypes({"level", "enemy"}, x, y).

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rovurivo/ds/OneOf.hpp"

namespace rovurivo {

class SolidType {
public:
    using Types = ds::OneOf<std::string, std::vector<std::string>>;

    SolidType() = default;
    SolidType(std::nullptr_t) {}                                          // NOLINT: implicit by design
    SolidType(const char* type) : _types(Types::fromL(type)) {}           // NOLINT
    SolidType(std::string type) : _types(Types::fromL(std::move(type))) {}  // NOLINT
    SolidType(std::vector<std::string> types) : _types(Types::fromR(std::move(types))) {}  // NOLINT
    SolidType(std::initializer_list<std::string> types) : _types(Types::fromR(std::vector<std::string>(types))) {}  // NOLINT
    SolidType(Types types) : _types(std::move(types)) {}                 // NOLINT

    bool isNull() const noexcept { return !_types.has_value(); }
    // The names held; call only when not null.
    const Types& types() const { return *_types; }

private:
    std::optional<Types> _types;
};

}  // namespace rovurivo
