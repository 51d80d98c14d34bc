// The kept copies of shared names, one per distinct text.

#include "rovurivo/SharedName.hpp"

#include <functional>
#include <set>

namespace rovurivo {

namespace {
// Never destroyed: objects that outlive the ordinary statics (the shared empty entity) still
// read their names at exit. The set's nodes never move, so the pointers stay valid.
std::set<std::string, std::less<>>& names() {
    static auto* const kept = new std::set<std::string, std::less<>>();  // NOLINT: intentionally immortal
    return *kept;
}
}  // namespace

const std::string& SharedName::noText() noexcept {
    static const std::string* const none = new std::string();  // NOLINT: immortal, as above
    return *none;
}

const std::string& SharedName::keep(std::string_view text) {
    if (text.empty()) return noText();
    auto& set = names();
    if (auto it = set.find(text); it != set.end()) return *it;
    return *set.emplace(text).first;
}

}  // namespace rovurivo
