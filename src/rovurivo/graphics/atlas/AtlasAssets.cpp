// The reach in place for atlas texts and pictures: the asset backend's by default, a test's own
// while its scope lives.

#include "rovurivo/graphics/atlas/AtlasAssets.hpp"

#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/assets/AssetLoader.hpp"

namespace rovurivo::graphics::atlas::assets_reach {

namespace {
class BackendReach : public AssetReach {
public:
    std::string getText(const std::string& id) override { return rovurivo::assets::AssetLoader::getText(id); }
    std::shared_ptr<AtlasData> getAtlasData(const std::string& id) override {
        // Always the engine-wide cache, never the current scene's, and without adding a reference.
        return rovurivo::assets::AssetCache::global->getAtlasData(id, false);
    }
};

AssetReach*& inPlace() {
    static AssetReach* reach = &backend();
    return reach;
}
}  // namespace

AssetReach& backend() {
    static BackendReach reach;
    return reach;
}

std::string getText(const std::string& id) { return inPlace()->getText(id); }

std::shared_ptr<AtlasData> getAtlasData(const std::string& id) { return inPlace()->getAtlasData(id); }

Scope::Scope(AssetReach& reach) : _previous(inPlace()) { inPlace() = &reach; }

Scope::~Scope() { inPlace() = _previous; }

}  // namespace rovurivo::graphics::atlas::assets_reach
