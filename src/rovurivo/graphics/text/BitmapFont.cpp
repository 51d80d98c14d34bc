// A font at several sizes: choosing the atlas for a draw size.

#include "rovurivo/graphics/text/BitmapFont.hpp"

#include <algorithm>

#include "rovurivo/graphics/text/BitmapFontAtlas.hpp"

namespace rovurivo::graphics::text {

// Keeps the atlases sorted by fontSize as they are added, so that atlasForScale can stop at the
// first one larger than the request, and getChar and getLineHeight pass the request on to that
// atlas.
void BitmapFont::addSize(const std::shared_ptr<BitmapFontAtlas>& atlas) {
    if (!atlas) return;
    // With sizes 16 and 32 present, another 16 stops at the 32 and lands behind the first 16.
    const auto at = std::find_if(atlases.begin(), atlases.end(),
                                 [&](const auto& a) { return a->fontSize > atlas->fontSize; });
    atlases.insert(at, atlas);
}

BitmapFontAtlas* BitmapFont::atlasForScale(double size) const {
    if (atlases.empty()) return nullptr;
    // With sizes 16, 32 and 64, a request for 16 gives the 32 atlas, and 64 or more falls through
    // to the last.
    for (const auto& a : atlases)
        if (a->fontSize > size) return a.get();
    return atlases.back().get();
}

GlyphData* BitmapFont::getChar(const std::string& name, double size) {
    BitmapFontAtlas* atlas = atlasForScale(size);
    return atlas ? atlas->getChar(name, size) : nullptr;
}

double BitmapFont::getLineHeight(double size) {
    BitmapFontAtlas* atlas = atlasForScale(size);
    return atlas ? atlas->getLineHeight(size) : 0.0;
}

}  // namespace rovurivo::graphics::text
