// The asset caches: lookups through the cache, the active caches and a load kept once, for
// textures, atlases, regions, fonts, texts, sounds and custom kinds; disposal.

#include "rovurivo/assets/AssetCache.hpp"

#include <algorithm>
#include <stdexcept>

#include "rovurivo/assets/AssetLoader.hpp"
#include "rovurivo/assets/AtlasBridge.hpp"
#include "rovurivo/assets/TextureRelease.hpp"

namespace rovurivo::assets {

namespace {

// The two overloads let the shared lookup test pointers and optional texts alike. A text that is
// present but empty counts as found, since only a missing value is null.
template <class T>
bool isNull(const std::shared_ptr<T>& v) {
    return !v;
}
bool isNull(const AssetCache::Text& v) { return !v.has_value(); }

// Compares addresses, not names, so two caches with the same name are told apart.
bool isActive(const SceneAssets* cache) {
    for (const auto& c : AssetCache::active)
        if (c.get() == cache) return true;
    return false;
}

}  // namespace

// Must be defined before `global`, whose initialiser pushes through this reference; statics in one
// source file are initialised from top to bottom.
std::vector<std::shared_ptr<SceneAssets>>& AssetCache::active = SceneAssets::active();
// Made when the program starts, before any scene exists, and listed first among the active.
std::shared_ptr<AssetCache> AssetCache::global = [] {
    auto cache = std::make_shared<AssetCache>("global");
    active.push_back(cache);
    return cache;
}();
AssetCache::Map<std::shared_ptr<CustomAssetLoader>> AssetCache::customLoaders;

AssetCache::AssetCache(std::string name_) : SceneAssets(std::move(name_)) {}

// Returns a fresh list whose pointers share ownership, so callers can enable or dispose caches
// during a walk. Listed entries that are not an AssetCache are skipped.
std::vector<std::shared_ptr<AssetCache>> AssetCache::activeCaches() {
    std::vector<std::shared_ptr<AssetCache>> out;
    out.reserve(active.size());
    for (const auto& c : active)
        if (auto cache = std::dynamic_pointer_cast<AssetCache>(c)) out.push_back(std::move(cache));
    return out;
}

// Caches that were active are only unlisted here: their dispose is not called, and whoever still
// holds one keeps it with its entries.
void AssetCache::initStatics() {
    global = std::make_shared<AssetCache>("global");
    active.clear();
    active.push_back(global);
    customLoaders.clear();
}

// A later loader for the same kind replaces the earlier one. A null loader is stored too, but
// loaderOf treats it as absent.
void AssetCache::addCustomLoader(const std::string& kind, std::shared_ptr<CustomAssetLoader> loader) {
    customLoaders[kind] = std::move(loader);
}

bool AssetCache::get_enabled() const { return isActive(this); }

// The shared lookup: own map, else every active cache in list order (the last holder wins;
// with addRef a non-null find is copied in and the kind's reference step runs), else the load
// step, whose value is stored also when null. A load step that raises stores nothing.
template <class V, class RefStep, class LoadStep>
V AssetCache::lookup(Map<V> AssetCache::*map, const std::string& id, bool addRef, RefStep refStep,
                     LoadStep loadStep) {
    if (auto it = (this->*map).find(id); it != (this->*map).end()) return it->second;
    V result{};
    // A reference step may reach user code (custom loaders); walk a copy of the list so a
    // change to it cannot invalidate the walk, and keep each cache alive while it is used.
    const auto caches = activeCaches();
    for (const auto& other : caches) {
        auto& otherMap = (*other).*map;
        auto it = otherMap.find(id);
        if (it == otherMap.end()) continue;
        // Copied out because the reference step may change the other cache's map, after which the
        // iterator could no longer be relied on.
        V cached = it->second;
        // Without addRef a find is returned but not stored here, so the next call searches the
        // active caches again. With addRef and two holders, A then B, both values are copied in
        // turn and both reference steps run; B's value stays.
        if (addRef && !isNull(cached)) {
            (this->*map)[id] = cached;
            // Runs after the copy is stored. A region's step may load atlas data, and that load
            // adds a whole-picture region only if the id has none, so it finds the copied region
            // and leaves it.
            refStep(cached, *other);
        }
        result = std::move(cached);
    }
    // Also reached when the last holder's entry is null, as that null has replaced any earlier
    // find.
    if (isNull(result)) {
        result = loadStep();
        (this->*map)[id] = result;
    }
    return result;
}

TexturePtr AssetCache::getTexture(const std::string& id, bool addRef) {
    return lookup(
        &AssetCache::textures, id, addRef, [](const TexturePtr&, AssetCache&) {},
        [&]() -> TexturePtr {
            TexturePtr picture = AssetLoader::getTexture(id);
            // The picture is not in `textures` until this step returns. The data is therefore
            // built from the local pointer: calling getAtlasData here would ask getTexture for the
            // same id again and start a second load.
            if (!atlasData.count(id)) {
                auto data = atlas_bridge::newAtlasData(picture, id);
                addAtlasData(id, data);
                // Keeps a region already stored under the id, such as a resolution set.
                if (!regions.count(id)) addAtlasRegion(id, atlas_bridge::wholeRegion(data));
            }
            return picture;
        });
}

AssetCache::Text AssetCache::getText(const std::string& id, bool addRef) {
    return lookup(
        &AssetCache::text, id, addRef, [](const Text&, AssetCache&) {},
        [&]() -> Text { return AssetLoader::getText(id); });
}

SoundPtr AssetCache::getSound(const std::string& id, bool addRef) {
    return lookup(
        &AssetCache::sounds, id, addRef, [](const SoundPtr&, AssetCache&) {},
        [&]() -> SoundPtr { return AssetLoader::getSound(id); });
}

// The atlas data made for a tile atlas has no name and is not put in `atlasData`. The entry there
// under the id comes from getTexture's own load step.
TileAtlasPtr AssetCache::getTileAtlas(const std::string& id, bool addRef) {
    return lookup(
        &AssetCache::tileAtlases, id, addRef, [](const TileAtlasPtr&, AssetCache&) {},
        [&]() -> TileAtlasPtr {
            TexturePtr picture = getTexture(id, true);
            return atlas_bridge::newTileAtlas(atlas_bridge::newAtlasData(picture, std::nullopt));
        });
}

// The reference step lists the picture here as well. If this active cache takes "hero.png" from
// cache A and A is then disposed, removeTexture still finds the id here and keeps the bitmap.
AtlasDataPtr AssetCache::getAtlasData(const std::string& id, bool addRef) {
    return lookup(
        &AssetCache::atlasData, id, addRef,
        [&](const AtlasDataPtr&, AssetCache&) { getTexture(id, true); },
        [&]() -> AtlasDataPtr {
            TexturePtr picture = getTexture(id, true);
            auto data = atlas_bridge::newAtlasData(picture, id);
            // When getTexture has just loaded the picture, its load step has already seen to the
            // region. This covers a picture that was already cached, for which that step did not
            // run.
            if (!regions.count(id)) addAtlasRegion(id, atlas_bridge::wholeRegion(data));
            return data;
        });
}

// Both steps go through getAtlasData, which in turn gets the picture, so taking a region also
// brings its data and picture into this cache.
RegionPtr AssetCache::getAtlasRegion(const std::string& id, bool addRef) {
    return lookup(
        &AssetCache::regions, id, addRef,
        [&](const RegionPtr&, AssetCache&) { getAtlasData(id, true); },
        [&]() -> RegionPtr { return atlas_bridge::wholeRegion(getAtlasData(id, true)); });
}

// Fonts are never loaded on demand. A miss is stored as null, so a font added later to another
// cache is not seen through this one until the null entry is replaced or removed.
BitmapFontPtr AssetCache::getBitmapFont(const std::string& fontName, bool addRef) {
    return lookup(
        &AssetCache::bitmapFonts, fontName, addRef, [](const BitmapFontPtr&, AssetCache&) {},
        []() -> BitmapFontPtr { return nullptr; });
}

CustomAssetLoader& AssetCache::loaderOf(const std::string& kind) {
    auto it = customLoaders.find(kind);
    if (it == customLoaders.end() || !it->second)
        throw std::runtime_error("No custom asset loader registered for \"" + kind + "\"");
    return *it->second;
}

CustomPtr AssetCache::getCustom(const std::string& kind, const std::string& id, bool addRef) {
    // Repeats the shared lookup by hand, because custom assets sit one map deeper, by kind and
    // then by id.
    for (const auto& cache : activeCaches()) cache->custom.try_emplace(kind);
    // A cache that is not active and never saw this kind gets its map here as well, so the
    // lookup always has a map of the kind to read and fill.
    auto& mine = custom[kind];
    if (auto it = mine.find(id); it != mine.end()) return it->second;
    CustomPtr result;
    const auto caches = activeCaches();
    for (const auto& other : caches) {
        auto kindIt = other->custom.find(kind);
        if (kindIt == other->custom.end()) continue;
        auto it = kindIt->second.find(id);
        if (it == kindIt->second.end()) continue;
        CustomPtr cached = it->second;
        if (addRef && cached) {
            custom[kind][id] = cached;
            // A copied find needs a registered loader: without one this raises, and the copy
            // stored just before stays. With addRef false a cached asset is returned without
            // asking for a loader.
            loaderOf(kind).onRef(id, cached, *this, *other);
        }
        result = std::move(cached);
    }
    if (!result) {
        CustomAssetLoader& loader = loaderOf(kind);
        // The asset is stored only after both load and onLoad return, so an error in either stores
        // nothing. During onLoad the id is not yet in this cache, and asking for it again there
        // would start another load.
        CustomPtr asset = loader.load(id);
        loader.onLoad(id, asset, *this);
        custom[kind][id] = asset;
        result = std::move(asset);
    }
    return result;
}

// The adders accept null values. Replacing an entry only drops this map's pointer; releasing a
// bitmap is left to removeTexture.
void AssetCache::addTexture(const std::string& id, TexturePtr v) { textures[id] = std::move(v); }
void AssetCache::addText(const std::string& id, Text v) { text[id] = std::move(v); }
void AssetCache::addSound(const std::string& id, SoundPtr v) { sounds[id] = std::move(v); }
void AssetCache::addTileAtlas(const std::string& id, TileAtlasPtr v) { tileAtlases[id] = std::move(v); }
void AssetCache::addAtlasData(const std::string& id, AtlasDataPtr v) { atlasData[id] = std::move(v); }
void AssetCache::addAtlasRegion(const std::string& id, RegionPtr v) { regions[id] = std::move(v); }
void AssetCache::addBitmapFont(const std::string& n, BitmapFontPtr v) { bitmapFonts[n] = std::move(v); }
void AssetCache::addCustom(const std::string& kind, const std::string& id, CustomPtr v) {
    custom[kind][id] = std::move(v);
}

std::shared_ptr<graphics::atlas::AtlasResolutions> AssetCache::addResolutions(
    const std::string& id, const std::vector<std::string>& assets) {
    // An existing set is extended in place, with regions fetched through this cache. After a first
    // call with two pictures, a second call with one more adds to that same set.
    if (auto it = regions.find(id); it != regions.end()) {
        auto set = atlas_bridge::asResolutions(it->second);
        // A plain region (or a null entry) under the id cannot take further resolutions.
        if (!set)
            throw std::runtime_error("Asset cache \"" + name + "\": the region \"" + id +
                                     "\" is not a resolution set");
        for (const auto& picture : assets) atlas_bridge::addResolution(set, getAtlasRegion(picture, true));
        return set;
    }
    // For a new set the atlas data comes from the global cache, which loads and keeps what no
    // active cache has. The list is complete before the id is written, so a failed load leaves the
    // id unset.
    std::vector<RegionPtr> list;
    list.reserve(assets.size());
    for (const auto& picture : assets)
        list.push_back(atlas_bridge::wholeRegion(global->getAtlasData(picture, false)));
    auto set = atlas_bridge::newResolutions(list);
    regions[id] = atlas_bridge::asRegion(set);
    return set;
}

std::shared_ptr<graphics::text::BitmapFont> AssetCache::addBitmapFontSizes(
    const std::string& fontName, const std::vector<std::string>& fonts, std::optional<int> format,
    const void* extraParams) {
    auto font = atlas_bridge::newBitmapFont(fontName);
    // A name already listed, even with a null entry, is left as it is; the new font then reaches
    // only the caller.
    if (!bitmapFonts.count(fontName)) bitmapFonts[fontName] = atlas_bridge::asFont(font);
    for (const auto& file : fonts) atlas_bridge::addFontSize(font, file, format.value_or(1), extraParams);
    return font;
}

void AssetCache::addTextureAtlas(const std::shared_ptr<graphics::atlas::TextureAtlas>& atlas) {
    for (auto& [regionName, region] : atlas_bridge::namedRegions(atlas)) regions[regionName] = region;
}

// The erase comes before the scan, as an active cache would otherwise find its own entry and never
// release. Holders are matched by id, and inactive caches do not count. With "hero.png" in a
// scene's cache and the global one, the first removal keeps the bitmap and the second releases it.
void AssetCache::removeTexture(const std::string& id) {
    TexturePtr picture;
    if (auto it = textures.find(id); it != textures.end()) {
        picture = it->second;
        textures.erase(it);
    }
    for (const auto& cache : activeCaches())
        if (cache->textures.count(id)) return;  // still needed
    if (picture) releaseTexture(picture);
}

void AssetCache::removeText(const std::string& id) { text.erase(id); }
void AssetCache::removeSound(const std::string& id) { sounds.erase(id); }
void AssetCache::removeTileAtlas(const std::string& id) { tileAtlases.erase(id); }
void AssetCache::removeAtlasData(const std::string& id) { atlasData.erase(id); }
void AssetCache::removeAtlasRegion(const std::string& id) { regions.erase(id); }
void AssetCache::removeBitmapFont(const std::string& fontName) { bitmapFonts.erase(fontName); }

void AssetCache::removeCustom(const std::string& kind, const std::string& id) {
    auto kindIt = custom.find(kind);
    if (kindIt == custom.end()) return;
    auto it = kindIt->second.find(id);
    if (it == kindIt->second.end()) return;
    // Copied before the erase, which destroys the map's pointer, so that the loader can still be
    // given the asset.
    CustomPtr asset = it->second;
    kindIt->second.erase(it);
    for (const auto& cache : activeCaches()) {
        auto k = cache->custom.find(kind);
        if (k != cache->custom.end() && k->second.count(id)) return;  // still needed
    }
    // Reached only if this cache had an entry, which may be null. The entry is already gone if the
    // missing-loader error is raised here.
    loaderOf(kind).dispose(asset);
}

void AssetCache::enable() {
    // The cache must be owned by a shared_ptr, or shared_from_this raises. It joins at the end of
    // the list, so its entries win over those of caches enabled earlier; enabling it again does
    // not move it.
    if (!isActive(this)) active.push_back(shared_from_this());
}

void AssetCache::dispose() {
    auto it = std::find_if(active.begin(), active.end(),
                           [this](const std::shared_ptr<SceneAssets>& c) { return c.get() == this; });
    // An inactive cache keeps its pictures, and a second dispose does nothing.
    if (it == active.end()) return;
    // Keep this cache alive for the rest of the call even if the list held its last reference.
    const auto self = *it;
    active.erase(it);
    // The ids are copied first because removeTexture erases from `textures`, which would break a
    // loop over the map itself. The other maps keep their entries.
    std::vector<std::string> ids;
    ids.reserve(textures.size());
    for (const auto& entry : textures) ids.push_back(entry.first);
    for (const auto& id : ids) removeTexture(id);
}

}  // namespace rovurivo::assets
