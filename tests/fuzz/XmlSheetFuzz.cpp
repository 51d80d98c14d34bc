// The XML sprite-sheet reader.
#include "AtlasReaders.hpp"
#include "FuzzSupport.hpp"
#include "rovurivo/graphics/atlas/TextureAtlas.hpp"

// Serves the input as the sheet's XML and loads it; pictures come from one shared 64 by 16
// texture, so only the description varies.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::useTextAsDescription("gfx/sheet.xml", fuzz::text(data, size));
    try {
        rovurivo::graphics::atlas::TextureAtlas::loadTexturePacker("gfx/sheet.xml");
    } catch (const std::exception&) {
    }
    return 0;
}
