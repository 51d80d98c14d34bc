// The BMFont XML reader.
#include "AtlasReaders.hpp"
#include "FuzzSupport.hpp"
#include "rovurivo/graphics/text/BitmapFontAtlas.hpp"

// Serves the input as the font's description, loads it, then asks for a character and the line
// height at size 24, so lookups in an accepted font run too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::useTextAsDescription("font/sample.fnt", fuzz::text(data, size));
    try {
        auto font = rovurivo::graphics::text::BitmapFontAtlas::loadXMLFont("font/sample.fnt");
        font->getChar("A", 24);
        font->getLineHeight(24);
    } catch (const std::exception&) {
    }
    return 0;
}
