#pragma once
// One font name at several pixel sizes: each request goes to the atlas best suited to the
// requested draw size (the first atlas larger than it, else the largest).

#include <memory>
#include <string>
#include <vector>

#include "rovurivo/graphics/text/IBitmapFont.hpp"

namespace rovurivo::graphics::text {

class BitmapFontAtlas;

class BitmapFont : public IBitmapFont {
public:
    explicit BitmapFont(std::string fontName) : fontName(std::move(fontName)) {}
    static std::shared_ptr<BitmapFont> create(const std::string& fontName) {
        return std::make_shared<BitmapFont>(fontName);
    }

    std::string fontName;
    // In ascending fontSize; an atlas of a size already present goes after those of that size.
    std::vector<std::shared_ptr<BitmapFontAtlas>> atlases;

    void addSize(const std::shared_ptr<BitmapFontAtlas>& atlas);
    // The first atlas whose fontSize is strictly greater than size, else the last; null when
    // the font has no atlas.
    BitmapFontAtlas* atlasForScale(double size) const;

    // Null (and line height 0) while the font has no atlas.
    GlyphData* getChar(const std::string& name, double size) override;
    double getLineHeight(double size) override;
};

}  // namespace rovurivo::graphics::text
