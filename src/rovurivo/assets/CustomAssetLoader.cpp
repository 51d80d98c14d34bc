// The custom loader base's operations, which do nothing.

#include "rovurivo/assets/CustomAssetLoader.hpp"

namespace rovurivo::assets {

CustomPtr CustomAssetLoader::load(const std::string&) { return nullptr; }
void CustomAssetLoader::dispose(const CustomPtr&) {}
void CustomAssetLoader::onLoad(const std::string&, const CustomPtr&, AssetCache&) {}
void CustomAssetLoader::onRef(const std::string&, const CustomPtr&, AssetCache&, AssetCache&) {}

}  // namespace rovurivo::assets
