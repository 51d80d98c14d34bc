#pragma once
// Start-up shared by the fuzz targets of the game's readers: the engine's classes, headless
// drivers, and the build's generated asset tree, so that what a file names (shaders, pictures)
// can be found, while missing ones must be reported.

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
    platform::assets::Assets::init(VANTOR_ASSET_DIR);
    rovurivo::assets::AssetCache::initStatics();
}

}  // namespace fuzz
