// The registered font files.

#include "platform/text/Font.hpp"

namespace platform::text {

namespace {
// Keeps one program-wide list of declared fonts, created on first use; a font whose name is
// already listed is dropped, so the first registration stands.
std::vector<Font>& fonts() {
    static std::vector<Font> f;
    return f;
}
}  // namespace

void Font::registerFont(const Font& font) {
    for (const auto& f : fonts())
        if (f.fontName == font.fontName) return;
    fonts().push_back(font);
}

const std::vector<Font>& Font::enumerateFonts() { return fonts(); }

void Font::reset() { fonts().clear(); }

}  // namespace platform::text
