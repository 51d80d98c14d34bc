// Fetches textures, texts and sounds by id from the platform's asset library.

#include "rovurivo/assets/AssetLoader.hpp"

#include "platform/assets/Assets.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/media/Sound.hpp"

namespace rovurivo::assets {

// Each call asks the library afresh (the library's own cache is neither read nor filled). The
// library raises for an id it does not hold and refuses ids that are absolute paths or climb
// out of the asset root, so nothing outside the root is ever read.

TexturePtr AssetLoader::getTexture(const std::string& id) {
    return platform::assets::Assets::getBitmapData(id, false);
}

std::string AssetLoader::getText(const std::string& id) { return platform::assets::Assets::getText(id); }

SoundPtr AssetLoader::getSound(const std::string& id) { return platform::assets::Assets::getSound(id, false); }

}  // namespace rovurivo::assets
