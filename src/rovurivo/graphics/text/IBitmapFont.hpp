#pragma once
// What bitmap text asks of a font: the glyph record for a glyph name at a draw size in pixels,
// and the height of one line at that size. BitmapFontAtlas (one size) and BitmapFont (several
// sizes) implement it. BitmapFontType turns a registered font name or a font object into a
// font reference.

#include <memory>
#include <string>

#include "rovurivo/graphics/text/GlyphData.hpp"

namespace rovurivo::graphics::text {

class IBitmapFont {
public:
    virtual ~IBitmapFont() = default;
    // The stored record of the glyph (or of the blank " " when the font lacks the glyph), its
    // scale set for `size`. Null only when the font has neither: the caller then draws nothing
    // and advances nothing for that character.
    virtual GlyphData* getChar(const std::string& name, double size) = 0;
    virtual double getLineHeight(double size) = 0;
};

using IBitmapFontPtr = std::shared_ptr<IBitmapFont>;

class BitmapFontType {
public:
    BitmapFontType() = default;
    BitmapFontType(std::nullptr_t) {}                                    // NOLINT: implicit by design
    BitmapFontType(IBitmapFontPtr font) : _font(std::move(font)) {}      // NOLINT
    template <class F, std::enable_if_t<std::is_base_of_v<IBitmapFont, F>, int> = 0>
    BitmapFontType(const std::shared_ptr<F>& font) : _font(font) {}      // NOLINT
    BitmapFontType(const std::string& name) : _font(fromString(name)) {} // NOLINT
    BitmapFontType(const char* name) : _font(fromString(name)) {}        // NOLINT

    // The font the global asset cache (or another active cache) holds under the name; null
    // when none does. Never reads a font file.
    static IBitmapFontPtr fromString(const std::string& name);
    static IBitmapFontPtr fromFont(IBitmapFontPtr font) { return font; }

    const IBitmapFontPtr& font() const { return _font; }
    operator const IBitmapFontPtr&() const { return _font; }  // NOLINT

private:
    IBitmapFontPtr _font;
};

}  // namespace rovurivo::graphics::text
