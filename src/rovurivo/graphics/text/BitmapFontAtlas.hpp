#pragma once
// One bitmap font at one pixel size: a texture atlas whose named regions are the glyphs, a
// table of glyph records, the font's own size and its line height. The static side reads the
// two font file formats (BMFont XML ".fnt" files with a page picture beside them, and
// glyph-strip pictures whose cells are found by scanning pixels) and keeps every loaded font
// by file name.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "rovurivo/graphics/atlas/TextureAtlas.hpp"
#include "rovurivo/graphics/text/IBitmapFont.hpp"

namespace rovurivo::graphics::text {

namespace BitmapFontFormat {
inline constexpr std::int32_t XML = 1;
inline constexpr std::int32_t XNA = 2;
}  // namespace BitmapFontFormat

// Options of a glyph-strip font; missing fields are filled in with their defaults by the
// reader (so the caller sees them afterwards).
struct XnaFontOptions {
    // The glyph names in strip order, one single-byte character per glyph.
    std::optional<std::string> letters;
    // The cell background colour 0xAARRGGBB, made transparent.
    std::optional<std::uint32_t> glyphBGColor;
};

class BitmapFontAtlas : public atlas::TextureAtlas, public IBitmapFont {
public:
    explicit BitmapFontAtlas(const atlas::AtlasDataType& source);
    static std::shared_ptr<BitmapFontAtlas> create(const atlas::AtlasDataType& source) {
        return std::make_shared<BitmapFontAtlas>(source);
    }

    std::int32_t lineHeight = 0;
    std::int32_t fontSize = 0;
    std::unordered_map<std::string, GlyphData> glyphData;

    // The stored record of name, else of " "; null when the atlas has neither. Its scale is
    // size / fontSize (0 for a font of size 0).
    GlyphData* getChar(const std::string& name, double size) override;
    // lineHeight * size / fontSize (0 for a font of size 0).
    double getLineHeight(double size) override;

    // The printable ASCII characters 0x20 .. 0x7E in code order.
    static const std::string _DEFAULT_GLYPHS;

    // The loaded font under fontName, loading it on first request (format 1: XML, 2: glyph
    // strip; an absent format counts as 1). Any other format gives null. The cache key is the
    // file name alone; a null result is kept too. A reader's failure leaves no entry.
    static std::shared_ptr<BitmapFontAtlas> getFont(const std::string& fontName,
                                                    std::optional<std::int32_t> format = BitmapFontFormat::XML,
                                                    XnaFontOptions* extraParams = nullptr);
    static std::shared_ptr<BitmapFontAtlas> loadXMLFont(const std::string& file);
    static std::shared_ptr<BitmapFontAtlas> loadXNAFont(const std::string& asset, XnaFontOptions* options = nullptr);

    // The cache of getFont, by file name.
    static std::unordered_map<std::string, std::shared_ptr<BitmapFontAtlas>>& _fonts();
};

}  // namespace rovurivo::graphics::text
