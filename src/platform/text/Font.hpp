#pragma once
// Registered vector fonts: a record of which font files the program declared (the engine draws
// text with bitmap fonts; the platform rasterises nothing from these).

#include <string>
#include <vector>

namespace platform::text {

/// A vector font asset: its file id and font name.
struct Font {
    std::string fontPath;  // asset id, e.g. "font/monofonto.ttf"
    std::string fontName;  // e.g. "Monofonto-Regular"

    // Lists the font as available (once per name).
    static void registerFont(const Font& font);
    static const std::vector<Font>& enumerateFonts();
    static void reset();
};

}  // namespace platform::text
