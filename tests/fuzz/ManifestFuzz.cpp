// The asset manifest reader.
#include "FuzzSupport.hpp"
#include "platform/assets/AssetLibrary.hpp"

// Writes the input to a manifest file below the scratch folder, builds a library from it and lists
// what an accepted manifest yields.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzz::writeFile("manifest/default.json", data, size);
    try {
        auto library = platform::assets::AssetLibrary::fromManifest(fuzz::scratch().string() + "/", file);
        library->list("");
    } catch (const std::exception&) {
    }
    return 0;
}
