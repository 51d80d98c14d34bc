#pragma once
// What a scene and the engine need of a scene's asset cache: its name, and enabling and
// disposing it among the engine-wide enabled caches. The asset layer's cache derives from it.
// Textures are held by shared reference, so disposing a cache never frees a texture that a
// graphic still draws: the graphic keeps it alive.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {

class SceneAssets : public std::enable_shared_from_this<SceneAssets> {
public:
    explicit SceneAssets(std::string name_) : name(std::move(name_)) {}
    virtual ~SceneAssets() = default;

    std::string name;

    // The enabled caches, in the order they were enabled.
    static std::vector<std::shared_ptr<SceneAssets>>& active() {
        static std::vector<std::shared_ptr<SceneAssets>> list;
        return list;
    }
    bool isEnabled() const {
        const auto& a = active();
        return std::find_if(a.begin(), a.end(), [this](const auto& c) { return c.get() == this; }) != a.end();
    }
    virtual void enable() {
        if (!isEnabled()) active().push_back(shared_from_this());
    }
    // Leaves the enabled caches and drops every held asset.
    virtual void dispose() {
        auto& a = active();
        auto it = std::find_if(a.begin(), a.end(), [this](const auto& c) { return c.get() == this; });
        if (it == a.end()) return;
        a.erase(it);
        releaseAll();
    }

protected:
    virtual void releaseAll() {}
};

// A scene's asset cache by name ("rovurivo.assets.AssetCache"): its `name`, `enabled`
// (read only; also `isEnabled`), `enable` and `dispose`. The view keeps the cache alive while it is held.
class AssetCacheView : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);
    explicit AssetCacheView(std::shared_ptr<SceneAssets> cache) : cache(std::move(cache)) {}
    static dynamic::Dynamic of(const std::shared_ptr<SceneAssets>& cache);
    // The cache a by-name write names: a cache object; anything else, null included, is
    // refused (a scene always has a cache, which the engine enables and disposes).
    static std::shared_ptr<SceneAssets> cacheOf(const dynamic::Dynamic& value);
    std::shared_ptr<SceneAssets> cache;
};

}  // namespace rovurivo
