// The kept copies of shared names, one per distinct text, and the table that numbers them.

#include "rovurivo/SharedName.hpp"

#include <functional>
#include <map>
#include <stdexcept>

namespace rovurivo {

// The blocks and the texts are never destroyed: objects that outlive the ordinary statics (the
// shared empty entity) still read their names at exit.
SharedName::Block* SharedName::blocks() noexcept {
    static Block* const table = [] {
        auto* made = new Block[32]();  // NOLINT: immortal; 32 blocks hold every 32-bit number
        made[0] = new const std::string*[1]{new std::string()};  // NOLINT: immortal; number 0, the empty text
        return made;
    }();
    return table;
}

std::uint32_t SharedName::keep(std::string_view text) {
    if (text.empty()) return 0;
    // The number of each text; the map's nodes never move, so the blocks can point at them.
    static auto* const kept = new std::map<std::string, std::uint32_t, std::less<>>();  // NOLINT: immortal
    if (auto it = kept->find(text); it != kept->end()) return it->second;
    const std::uint32_t id = static_cast<std::uint32_t>(kept->size()) + 1;
    if (id == UINT32_MAX) throw std::length_error("Too many distinct names, at: " + std::string(text));
    const std::uint32_t n = id + 1;
    const int block = static_cast<int>(std::bit_width(n)) - 1;
    Block* const table = blocks();
    if (!table[block]) table[block] = new const std::string*[std::size_t{1} << block]();  // NOLINT: immortal
    const auto placed = kept->emplace(std::string(text), id).first;
    table[block][n - (std::uint32_t{1} << block)] = &placed->first;
    return id;
}

}  // namespace rovurivo
