// The packer text reader.
#include "AtlasReaders.hpp"
#include "FuzzSupport.hpp"
#include "rovurivo/graphics/atlas/TextureAtlas.hpp"

// Serves the input as the text of gfx/ui.atlas; the loader must ask for that same id, since
// getText throws for others.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::useTextAsDescription("gfx/ui.atlas", fuzz::text(data, size));
    try {
        rovurivo::graphics::atlas::TextureAtlas::loadGdxTexturePacker("gfx/ui.atlas");
    } catch (const std::exception&) {
    }
    return 0;
}
