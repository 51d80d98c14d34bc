#pragma once
// A short text that many objects hold and that rarely changes (the class name of an entity or
// a graphic, an entity's collision type): the number of a copy kept for the rest of the run,
// one copy per distinct text. Reading gives the text; assigning looks the text up (and keeps
// it when it is new), so an object holds 4 bytes instead of a string of its own, and two
// names are equal when their numbers are.

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace rovurivo {

class SharedName {
public:
    SharedName() noexcept = default;
    explicit SharedName(std::string_view text) : _id(keep(text)) {}
    SharedName& operator=(std::string_view text) {
        _id = keep(text);
        return *this;
    }

    const std::string& str() const noexcept { return text(_id); }
    operator const std::string&() const noexcept { return str(); }  // NOLINT: reads as the text
    bool empty() const noexcept { return _id == 0; }
    std::size_t size() const noexcept { return str().size(); }
    const char* c_str() const noexcept { return str().c_str(); }

    friend bool operator==(const SharedName& a, const SharedName& b) noexcept { return a._id == b._id; }
    friend bool operator==(const SharedName& a, std::string_view b) noexcept { return a.str() == b; }
    friend auto operator<=>(const SharedName& a, std::string_view b) noexcept { return std::string_view(a.str()) <=> b; }
    friend std::string operator+(const std::string& a, const SharedName& b) { return a + b.str(); }
    friend std::string operator+(const SharedName& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const char* a, const SharedName& b) { return a + b.str(); }
    friend std::string operator+(const SharedName& a, const char* b) { return a.str() + b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedName& n) { return out << n.str(); }

private:
    // The kept texts are numbered in the order they were first kept, the empty text 0. They
    // sit in blocks that never move, block k holding the 2^k numbers from 2^k - 1 on, so that
    // a number reaches its text without a lock or a search (SharedName.cpp).
    static std::uint32_t keep(std::string_view text);
    static const std::string& text(std::uint32_t id) noexcept {
        const std::uint32_t n = id + 1;
        const int block = static_cast<int>(std::bit_width(n)) - 1;
        return *blocks()[block][n - (std::uint32_t{1} << block)];
    }
    using Block = const std::string**;
    static Block* blocks() noexcept;

    std::uint32_t _id = 0;
};

}  // namespace rovurivo
