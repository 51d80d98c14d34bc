#pragma once
// A short text that many objects hold and that rarely changes (the class name of an entity or
// a graphic, an entity's collision type): one pointer to a copy kept for the rest of the run,
// one copy per distinct text. Reading gives the text; assigning looks the text up (and keeps
// it when it is new), so an object holds 8 bytes instead of a string of its own.

#include <compare>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace rovurivo {

class SharedName {
public:
    SharedName() noexcept : _text(&noText()) {}
    explicit SharedName(std::string_view text) : _text(&keep(text)) {}
    SharedName& operator=(std::string_view text) {
        _text = &keep(text);
        return *this;
    }

    const std::string& str() const noexcept { return *_text; }
    operator const std::string&() const noexcept { return *_text; }  // NOLINT: reads as the text
    bool empty() const noexcept { return _text->empty(); }
    std::size_t size() const noexcept { return _text->size(); }
    const char* c_str() const noexcept { return _text->c_str(); }

    friend bool operator==(const SharedName& a, const SharedName& b) noexcept { return a._text == b._text; }
    friend bool operator==(const SharedName& a, std::string_view b) noexcept { return *a._text == b; }
    friend auto operator<=>(const SharedName& a, std::string_view b) noexcept { return std::string_view(*a._text) <=> b; }
    friend std::string operator+(const std::string& a, const SharedName& b) { return a + *b._text; }
    friend std::string operator+(const SharedName& a, const std::string& b) { return *a._text + b; }
    friend std::string operator+(const char* a, const SharedName& b) { return a + *b._text; }
    friend std::string operator+(const SharedName& a, const char* b) { return *a._text + b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedName& n) { return out << *n._text; }

private:
    // The run's one copy of the text (SharedName.cpp); the empty text is shared too.
    static const std::string& keep(std::string_view text);
    static const std::string& noText() noexcept;

    const std::string* _text;
};

}  // namespace rovurivo
