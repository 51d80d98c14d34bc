#pragma once
// The base of the loaders of custom asset kinds, registered by kind name with
// `AssetCache::addCustomLoader`. The base's operations do nothing; its `load` gives null.

#include <memory>
#include <string>

#include "rovurivo/assets/AssetTypes.hpp"

namespace rovurivo::assets {

class AssetCache;

class CustomAssetLoader {
public:
    virtual ~CustomAssetLoader() = default;

    // Called when no active cache holds the id of this kind.
    virtual CustomPtr load(const std::string& id);
    // Called when a cache removed the asset and no active cache still holds its id.
    virtual void dispose(const CustomPtr& asset);
    // Called right after `load`, with the cache that loaded the asset, before it is stored.
    virtual void onLoad(const std::string& id, const CustomPtr& asset, AssetCache& cache);
    // Called after `cache` stored an asset that it took over from `otherCache`.
    virtual void onRef(const std::string& id, const CustomPtr& asset, AssetCache& cache,
                       AssetCache& otherCache);
};

}  // namespace rovurivo::assets
