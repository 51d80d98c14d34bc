#include "rovurivo/graphics/atlas/AtlasAssets.hpp"

#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/assets/AssetLoader.hpp"

namespace rovurivo::graphics::atlas::assets_reach {

Overrides& overrides() {
    static Overrides o;
    return o;
}

std::string getText(const std::string& id) {
    if (overrides().getText) return overrides().getText(id);
    return rovurivo::assets::AssetLoader::getText(id);
}

std::shared_ptr<AtlasData> getAtlasData(const std::string& id) {
    if (overrides().getAtlasData) return overrides().getAtlasData(id);
    // Always the engine-wide cache, never the current scene's, and without adding a reference.
    return rovurivo::assets::AssetCache::global->getAtlasData(id, false);
}

}  // namespace rovurivo::graphics::atlas::assets_reach
