// The asset caches: sharing between active caches, the last holder winning, release of a
// picture only when no active cache holds its id, sticky null entries, custom kinds, and what
// a failed load leaves behind.
#include <gtest/gtest.h>

#include "dynamic/Access.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/TextureAtlas.hpp"
#include "support/ErrorOf.hpp"

using rovurivo::assets::AssetCache;
using rovurivo::assets::CustomAssetLoader;
using rovurivo::assets::CustomPtr;
using platform::display::BitmapData;
namespace atlas = rovurivo::graphics::atlas;

namespace {

class AssetCacheTest : public ::testing::Test {
protected:
    void SetUp() override { AssetCache::initStatics(); }
    void TearDown() override { AssetCache::initStatics(); }

    static std::shared_ptr<BitmapData> picture() { return BitmapData::create(4, 4, true, 0xFF00FF00); }
    static std::shared_ptr<AssetCache> sceneCache(const std::string& name = "rovurivo.Scene") {
        auto c = std::make_shared<AssetCache>(name);
        c->enable();
        return c;
    }
};

TEST_F(AssetCacheTest, SceneCacheTakesOverWhatTheGlobalCacheHolds) {
    auto pic = picture();
    AssetCache::global->addTexture("graphics/a.png", pic);
    auto scene = sceneCache();

    EXPECT_EQ(scene->getTexture("graphics/a.png", false), pic);
    EXPECT_EQ(scene->textures.count("graphics/a.png"), 0u) << "addRef false stores nothing";

    EXPECT_EQ(scene->getTexture("graphics/a.png"), pic);
    ASSERT_EQ(scene->textures.count("graphics/a.png"), 1u) << "addRef defaults to true";
    EXPECT_EQ(scene->textures["graphics/a.png"], pic);
}

TEST_F(AssetCacheTest, LastActiveHolderWins) {
    auto first = sceneCache("one");
    auto second = sceneCache("two");
    auto p1 = picture(), p2 = picture();
    first->addTexture("x", p1);
    second->addTexture("x", p2);
    AssetCache third("three");
    EXPECT_EQ(third.getTexture("x", false), p2);
    EXPECT_EQ(third.getTexture("x"), p2);
    EXPECT_EQ(third.textures["x"], p2);

    // A cache that is not active lends nothing.
    second->dispose();
    AssetCache fourth("four");
    EXPECT_EQ(fourth.getTexture("x", false), p1);
}

TEST_F(AssetCacheTest, DisposeReleasesOnlyPicturesNoActiveCacheHolds) {
    auto shared = picture(), own = picture();
    AssetCache::global->addTexture("shared", shared);
    auto scene = sceneCache();
    scene->getTexture("shared");
    scene->addTexture("own", own);

    // An inactive cache holding the same id does not keep the picture alive.
    auto idle = std::make_shared<AssetCache>("idle");
    idle->addTexture("own", own);

    scene->dispose();
    EXPECT_FALSE(scene->get_enabled());
    EXPECT_TRUE(scene->textures.empty());
    EXPECT_FALSE(shared->disposed());
    EXPECT_TRUE(own->disposed());
    // A released bitmap stays a harmless, empty object for whoever still refers to it.
    EXPECT_EQ(own->width(), 0);
    EXPECT_EQ(own->getPixel32(1, 1), 0u);

    // A second dispose, or one of a cache never enabled, does nothing.
    idle->dispose();
    scene->dispose();
    EXPECT_EQ(AssetCache::active.size(), 1u);
    EXPECT_EQ(idle->textures.size(), 1u);
}

TEST_F(AssetCacheTest, EnableListsOnceAfterTheGlobalCache) {
    auto scene = sceneCache();
    scene->enable();
    ASSERT_EQ(AssetCache::active.size(), 2u);
    EXPECT_EQ(AssetCache::active[0], AssetCache::global);
    EXPECT_EQ(AssetCache::active[1], scene);
    EXPECT_EQ(AssetCache::global->name, "global");
}

// A scene's cache as a script reaches it: `enabled` reads whether it is active and cannot be
// written; `enable` and `dispose` make it active and inactive.
TEST_F(AssetCacheTest, SceneCacheByNameTellsWhetherItIsEnabled) {
    using dynamic::Dynamic;
    auto scene = std::make_shared<rovurivo::Scene>();
    const Dynamic cache = dynamic::get(Dynamic(scene), "assetCache");
    EXPECT_EQ(dynamic::get(cache, "name").toString(), "rovurivo.Scene");
    EXPECT_FALSE(dynamic::get(cache, "enabled").toBool());
    dynamic::call(cache, "enable", {});
    EXPECT_TRUE(dynamic::get(cache, "enabled").toBool());
    EXPECT_TRUE(dynamic::call(cache, "get_enabled", {}).toBool());
    const std::string refused = testsupport::errorOf([&] { dynamic::set(cache, "enabled", Dynamic(false)); });
    EXPECT_NE(refused.find("\"enabled\""), std::string::npos) << refused;
    EXPECT_NE(refused.find("rovurivo.assets.AssetCache"), std::string::npos) << refused;
    EXPECT_TRUE(scene->assetCache->isEnabled()) << "a refused write changes nothing";
    dynamic::call(cache, "dispose", {});
    EXPECT_FALSE(dynamic::get(cache, "enabled").toBool());
}

TEST_F(AssetCacheTest, RemoveTextureOfUnknownOrNullIdReleasesNothing) {
    auto scene = sceneCache();
    scene->addTexture("none", nullptr);
    EXPECT_NO_THROW(scene->removeTexture("none"));
    EXPECT_NO_THROW(scene->removeTexture("never"));
    auto pic = picture();
    scene->addTexture("p", pic);
    AssetCache::global->addTexture("p", pic);
    scene->removeTexture("p");
    EXPECT_FALSE(pic->disposed());
    AssetCache::global->removeTexture("p");
    EXPECT_TRUE(pic->disposed());
}

TEST_F(AssetCacheTest, PresentNullEntryEndsTheLookup) {
    auto scene = sceneCache();
    scene->addText("t", std::nullopt);
    AssetCache::global->addText("t", std::string("global text"));
    EXPECT_FALSE(scene->getText("t").has_value()) << "the own null entry answers, nothing loads";

    // A null held by the last holder makes the cache load: here the library lacks the id.
    AssetCache other("other");
    AssetCache::global->addText("u", std::nullopt);
    EXPECT_THROW(other.getText("u"), std::exception);
    EXPECT_EQ(other.text.count("u"), 0u) << "a failed load stores nothing";
}

TEST_F(AssetCacheTest, FailedReferenceStepKeepsWhatWasCopied) {
    // A region under an id that names no picture: taking it over with addRef copies it, then
    // the reference step tries to load a picture of that id and fails.
    auto data = atlas::AtlasData::create(picture(), std::string("sheet"));
    auto region = atlas::AtlasRegion::create(data, {0, 0, 2, 2});
    AssetCache::global->addAtlasRegion("hero_run_0", region);
    auto scene = sceneCache();

    EXPECT_EQ(scene->getAtlasRegion("hero_run_0", false), region);
    EXPECT_THROW(scene->getAtlasRegion("hero_run_0", true), std::exception);
    ASSERT_EQ(scene->regions.count("hero_run_0"), 1u);
    EXPECT_EQ(scene->regions["hero_run_0"], region);
    EXPECT_EQ(scene->atlasData.count("hero_run_0"), 0u);
    // Now the cache's own entry answers.
    EXPECT_EQ(scene->getAtlasRegion("hero_run_0", true), region);
}

TEST_F(AssetCacheTest, RegionTakenOverWithAddRefBringsItsDataAndPicture) {
    auto pic = picture();
    auto data = atlas::AtlasData::create(pic, std::string("graphics/a.png"));
    auto region = atlas::Atlas::loadImageAsRegion(data);
    AssetCache::global->addTexture("graphics/a.png", pic);
    AssetCache::global->addAtlasData("graphics/a.png", data);
    AssetCache::global->addAtlasRegion("graphics/a.png", region);
    auto scene = sceneCache();

    EXPECT_EQ(scene->getAtlasRegion("graphics/a.png"), region);
    EXPECT_EQ(scene->regions["graphics/a.png"], region);
    EXPECT_EQ(scene->atlasData["graphics/a.png"], data);
    EXPECT_EQ(scene->textures["graphics/a.png"], pic);
}

TEST_F(AssetCacheTest, CompositeAdders) {
    EXPECT_THROW(
        {
            try {
                AssetCache::global->addResolutions("set", {});
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), "Can't create an AtlasResolutions set with no AtlasRegions");
                throw;
            }
        },
        std::exception);
    EXPECT_EQ(AssetCache::global->regions.count("set"), 0u);

    auto a = atlas::TextureAtlas::create(atlas::AtlasData::create(picture()));
    auto b = atlas::TextureAtlas::create(atlas::AtlasData::create(picture()));
    a->defineRegion("door", {0, 0, 1, 1});
    auto later = b->defineRegion("door", {1, 1, 2, 2});
    AssetCache::global->addTextureAtlas(a);
    AssetCache::global->addTextureAtlas(b);
    EXPECT_EQ(AssetCache::global->regions["door"], later);

    // A plain region cannot take further resolutions: a clear error, nothing changed.
    AssetCache::global->addAtlasRegion("plain", later);
    EXPECT_THROW(AssetCache::global->addResolutions("plain", {"graphics/a.png"}), std::runtime_error);
    EXPECT_EQ(AssetCache::global->regions["plain"], later);
}

struct CountingLoader : CustomAssetLoader {
    int loads = 0, onLoads = 0, onRefs = 0, disposes = 0;
    CustomPtr load(const std::string& id) override {
        ++loads;
        return std::make_shared<std::string>("asset " + id);
    }
    void onLoad(const std::string&, const CustomPtr&, AssetCache&) override { ++onLoads; }
    void onRef(const std::string&, const CustomPtr&, AssetCache&, AssetCache&) override { ++onRefs; }
    void dispose(const CustomPtr&) override { ++disposes; }
};

TEST_F(AssetCacheTest, CustomKindsShareAndDisposeLikePictures) {
    auto loader = std::make_shared<CountingLoader>();
    AssetCache::addCustomLoader("level", loader);
    auto scene = sceneCache();

    auto asset = AssetCache::global->getCustom("level", "one");
    EXPECT_EQ(loader->loads, 1);
    EXPECT_EQ(loader->onLoads, 1);
    EXPECT_EQ(scene->custom.count("level"), 1u) << "every active cache gets a map of the kind";

    AssetCache idle("idle");
    idle.addCustom("level", "two", nullptr);
    EXPECT_EQ(idle.getCustom("level", "one"), asset);
    EXPECT_EQ(loader->loads, 1);
    EXPECT_EQ(loader->onRefs, 1);
    EXPECT_EQ(scene->getCustom("level", "one"), asset);
    EXPECT_EQ(loader->loads, 1);

    scene->removeCustom("level", "one");
    EXPECT_EQ(loader->disposes, 0) << "the global cache still holds it";
    AssetCache::global->removeCustom("level", "one");
    EXPECT_EQ(loader->disposes, 1);

    // A kind without a loader is a clear error once a loader is needed.
    try {
        AssetCache::global->getCustom("nobody", "x");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nobody"), std::string::npos);
    }
}

}  // namespace
