#pragma once
// Named caches of loaded assets. Every getter answers from the cache's own map, else from the
// active caches (the last of them holding the id wins), else loads the asset once and keeps it.
// A cache is active while it is listed in `AssetCache::active`: the global cache for the whole
// run, a scene's cache while its scene is on the stack. A picture's bitmap is released when a
// cache drops it and no active cache still holds its id.
//
// Map entries may be present and null: a present null answers a lookup with null and ends it.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rovurivo/assets/AssetTypes.hpp"
#include "rovurivo/SceneAssets.hpp"
#include "rovurivo/assets/CustomAssetLoader.hpp"

namespace rovurivo::assets {

class AssetCache : public SceneAssets {
public:
    template <class V>
    using Map = std::unordered_map<std::string, V>;
    // A text that may be absent (a present null entry).
    using Text = std::optional<std::string>;

    explicit AssetCache(std::string name);
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    Map<TexturePtr> textures;
    Map<Text> text;
    Map<SoundPtr> sounds;
    Map<RegionPtr> regions;
    Map<BitmapFontPtr> bitmapFonts;
    Map<TileAtlasPtr> tileAtlases;
    Map<AtlasDataPtr> atlasData;
    Map<Map<CustomPtr>> custom;

    // The engine-wide cache, "global", active for the whole run.
    static std::shared_ptr<AssetCache> global;
    // The active caches in the order they were enabled; the global cache first. The same list
    // as the scenes' `SceneAssets::active()`.
    static std::vector<std::shared_ptr<SceneAssets>>& active;
    // Loaders of custom asset kinds by kind name.
    static Map<std::shared_ptr<CustomAssetLoader>> customLoaders;

    // Creates the statics afresh: a new global cache, alone in `active`, and no custom loaders.
    // Run once at start-up and by tests that need a clean state.
    static void initStatics();

    static void addCustomLoader(const std::string& name, std::shared_ptr<CustomAssetLoader> loader);

    bool get_enabled() const;

    // Getters. A picture, text or sound id that the asset library lacks raises the library's
    // error; what earlier steps of the failed call stored stays stored.
    TexturePtr getTexture(const std::string& id, bool addRef = true);
    Text getText(const std::string& id, bool addRef = true);
    SoundPtr getSound(const std::string& id, bool addRef = true);
    TileAtlasPtr getTileAtlas(const std::string& id, bool addRef = true);
    AtlasDataPtr getAtlasData(const std::string& id, bool addRef = true);
    RegionPtr getAtlasRegion(const std::string& id, bool addRef = true);
    BitmapFontPtr getBitmapFont(const std::string& fontName, bool addRef = true);
    CustomPtr getCustom(const std::string& loader, const std::string& id, bool addRef = true);

    // Adders: store under the id, replacing an earlier entry.
    void addTexture(const std::string& id, TexturePtr texture);
    void addText(const std::string& id, Text value);
    void addSound(const std::string& id, SoundPtr sound);
    void addTileAtlas(const std::string& id, TileAtlasPtr atlas);
    void addAtlasData(const std::string& id, AtlasDataPtr data);
    void addAtlasRegion(const std::string& id, RegionPtr region);
    void addBitmapFont(const std::string& fontName, BitmapFontPtr font);
    void addCustom(const std::string& loader, const std::string& id, CustomPtr resource);

    // A resolution set of the pictures `assets` under `id` (added to the set already there).
    std::shared_ptr<graphics::atlas::AtlasResolutions> addResolutions(
        const std::string& id, const std::vector<std::string>& assets);
    // A new font named fontName with one size per font file (format 1: XML, 2: glyph strip).
    std::shared_ptr<graphics::text::BitmapFont> addBitmapFontSizes(
        const std::string& fontName, const std::vector<std::string>& fonts,
        std::optional<int> format = 1, const void* extraParams = nullptr);
    // Every named region of the atlas, stored under its name.
    void addTextureAtlas(const std::shared_ptr<graphics::atlas::TextureAtlas>& atlas);

    // Drops the picture and releases its bitmap when no active cache holds the id.
    void removeTexture(const std::string& id);
    void removeText(const std::string& id);
    void removeSound(const std::string& id);
    void removeTileAtlas(const std::string& id);
    void removeAtlasData(const std::string& id);
    void removeAtlasRegion(const std::string& id);
    void removeBitmapFont(const std::string& fontName);
    // Drops the custom asset and hands it to its loader's dispose when no active cache holds it.
    void removeCustom(const std::string& loader, const std::string& id);

    // Makes the cache active (listed once).
    void enable() override;
    // When active: lists it no more and drops every picture it holds (removeTexture each).
    void dispose() override;

    // The active caches that are asset caches, in list order.
    static std::vector<std::shared_ptr<AssetCache>> activeCaches();

private:
    template <class V, class RefStep, class LoadStep>
    V lookup(Map<V> AssetCache::*map, const std::string& id, bool addRef, RefStep refStep,
             LoadStep loadStep);

    // The loader of a custom kind; a kind without one is an error naming the kind.
    static CustomAssetLoader& loaderOf(const std::string& kind);
};

}  // namespace rovurivo::assets
