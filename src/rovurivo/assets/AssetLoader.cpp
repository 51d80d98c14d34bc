#include "rovurivo/assets/AssetLoader.hpp"

#include <stdexcept>

namespace rovurivo::assets {

TexturePtr AssetLoader::getTexture(const std::string& id) {
    throw std::runtime_error("There is no BitmapData asset with an ID of \"" + id + "\"");
}
std::string AssetLoader::getText(const std::string& id) {
    throw std::runtime_error("There is no String asset with an ID of \"" + id + "\"");
}
SoundPtr AssetLoader::getSound(const std::string& id) {
    throw std::runtime_error("There is no Sound asset with an ID of \"" + id + "\"");
}

}  // namespace rovurivo::assets
