#pragma once
// Start-up shared by the fuzz targets of the game's readers: the engine's classes, headless
// drivers, and an asset root in the scratch folder whose manifest lists nothing (so every
// picture a file names is missing, which the readers must report).

#include <cstdlib>
#include <string>

#include "FuzzSupport.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/assets/AssetCache.hpp"

namespace fuzz {

inline void startGameReaders() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    rovurivo::setupEngine();
    const std::string manifest = "{\"assets\": []}";
    writeFile("manifest/default.json", reinterpret_cast<const std::uint8_t*>(manifest.data()), manifest.size());
    platform::assets::Assets::init(scratch().string() + "/");
    rovurivo::assets::AssetCache::initStatics();
}

}  // namespace fuzz
