// The view that gives scripts a scene's asset cache by name (its name, whether it is enabled,
// enabling and disposing it), and the conversions between it and the cache.

#include "rovurivo/SceneAssets.hpp"

#include <stdexcept>

#include "dynamic/Registry.hpp"

namespace rovurivo {

dynamic::Dynamic AssetCacheView::of(const std::shared_ptr<SceneAssets>& cache) {
    return cache ? dynamic::Dynamic(std::make_shared<AssetCacheView>(cache)) : dynamic::Dynamic();
}

std::shared_ptr<SceneAssets> AssetCacheView::cacheOf(const dynamic::Dynamic& value) {
    auto view = value.asObject<AssetCacheView>();
    if (!view) throw std::invalid_argument("not an asset cache (a scene always has one)");
    return view->cache;
}

void AssetCacheView::registerClass(dynamic::Registry& registry) {
    registry.klass<AssetCacheView>("rovurivo.assets.AssetCache")
        .property("name", [](AssetCacheView& v) { return v.cache->name; },
                  [](AssetCacheView& v, const std::string& name) { v.cache->name = name; })
        .property("enabled", [](AssetCacheView& v) { return v.cache->isEnabled(); })
        .method("enable", [](AssetCacheView& v) { v.cache->enable(); })
        .method("dispose", [](AssetCacheView& v) { v.cache->dispose(); })
        .method("isEnabled", [](AssetCacheView& v) { return v.cache->isEnabled(); });
}

}  // namespace rovurivo
