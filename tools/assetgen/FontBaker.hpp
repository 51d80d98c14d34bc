#pragma once
// Bitmap fonts baked at build time from a TrueType font: each one is a BMFont-layout XML
// ".fnt" file and one PNG page beside it, holding the printable ASCII glyphs as white pixels
// whose alpha is the glyph's coverage (so text tints them). The TrueType font itself is also
// copied into the asset root for the platform's vector text.

#include <string>

namespace assetgen {

struct FontSpec {
    std::string stem;  // asset id without extension, e.g. "font/monofonto"
    int pixelSize;     // the font's own size in pixels
};

// Bakes one font: <root>/<stem>.fnt and <root>/<stem>_0.png. Throws std::runtime_error
// naming the TrueType file and the fault.
void bakeFont(const std::string& ttfFile, const std::string& root, const FontSpec& wanted);

// Bakes the engine's default font and the game's text font and copies the TrueType font to
// <root>/font/monofonto.ttf.
void bakeFonts(const std::string& root);

}  // namespace assetgen
