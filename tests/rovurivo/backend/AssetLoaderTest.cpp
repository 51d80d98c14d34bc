// Loading through the platform's asset library from a small asset root: fresh objects per
// call, the library's errors passed on, ids that leave the root refused, and what a cache's
// picture load stores beside the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "platform/app/Window.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/assets/AssetLoader.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "support/ErrorOf.hpp"

namespace fs = std::filesystem;
using rovurivo::assets::AssetCache;
using rovurivo::assets::AssetLoader;

namespace {

class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("vantor_s5_assets_" + std::to_string(::getpid()));
        fs::remove_all(base);
        root = base / "root";
        fs::create_directories(root / "graphics");
        fs::create_directories(root / "manifest");
        platform::display::BitmapData::create(3, 2, true, 0xFF112233)->savePNG((root / "graphics/box.png").string());
        std::ofstream(root / "shaders.txt") << "void main() {}";
        std::ofstream(base / "secret.txt") << "outside the root";
        std::ofstream(root / "manifest/default.json")
            << R"({"name": "default", "assets": [
                 {"id": "graphics/box.png", "path": "graphics/box.png"},
                 {"id": "shaders.txt", "path": "shaders.txt"}]})";
        platform::assets::Assets::reset();
        platform::assets::Assets::init(root.string() + "/");
        AssetCache::initStatics();
    }
    void TearDown() override {
        platform::assets::Assets::reset();
        AssetCache::initStatics();
        fs::remove_all(base);
    }

    fs::path base, root;
};

using testsupport::errorOf;

TEST_F(AssetLoaderTest, EveryCallAsksTheLibraryAgain) {
    auto a = AssetLoader::getTexture("graphics/box.png");
    auto b = AssetLoader::getTexture("graphics/box.png");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->getPixel32(2, 1), 0xFF112233u);
    EXPECT_EQ(AssetLoader::getText("shaders.txt"), "void main() {}");
}

TEST_F(AssetLoaderTest, MissingAndEscapingIdsRaise) {
    EXPECT_EQ(errorOf([] { AssetLoader::getText("nope.txt"); }),
              "There is no String asset with an ID of \"nope.txt\"");
    EXPECT_NE(errorOf([] { AssetLoader::getTexture("graphics/none.png"); }).find("graphics/none.png"),
              std::string::npos);
    for (const std::string& id : std::vector<std::string>{"../secret.txt", "graphics/../../secret.txt", (base / "secret.txt").string()}) {
        const std::string error = errorOf([&] { AssetLoader::getText(id); });
        EXPECT_FALSE(error.empty()) << id;
        EXPECT_EQ(error.find("outside the root"), std::string::npos) << id;
    }
    // A failed load through a cache stores nothing under the id.
    EXPECT_THROW(AssetCache::global->getText("../secret.txt"), std::exception);
    EXPECT_EQ(AssetCache::global->text.count("../secret.txt"), 0u);
}

TEST_F(AssetLoaderTest, PictureLoadAddsItsAtlasDataAndRegion) {
    namespace atlas = rovurivo::graphics::atlas;
    auto& g = *AssetCache::global;
    auto picture = g.getTexture("graphics/box.png");
    ASSERT_EQ(g.atlasData.count("graphics/box.png"), 1u);
    ASSERT_EQ(g.regions.count("graphics/box.png"), 1u);
    EXPECT_EQ(g.atlasData["graphics/box.png"]->texture, picture);
    EXPECT_EQ(g.regions["graphics/box.png"]->get_width(), 3);
    EXPECT_EQ(g.getTexture("graphics/box.png"), picture) << "loaded once";

    // A tile atlas is a new atlas over the cached picture, kept under the id.
    auto tiles = g.getTileAtlas("graphics/box.png");
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->get_width(), 3);
    EXPECT_EQ(g.getTileAtlas("graphics/box.png"), tiles);

    // Loading with a region already stored leaves that region; with atlas data already
    // stored, neither map changes.
    AssetCache::initStatics();
    auto other = atlas::AtlasData::create(picture, std::string("other"));
    auto mine = atlas::AtlasRegion::create(other, {0, 0, 1, 1});
    AssetCache::global->addAtlasRegion("graphics/box.png", mine);
    AssetCache::global->getTexture("graphics/box.png");
    EXPECT_EQ(AssetCache::global->regions["graphics/box.png"], mine);
    EXPECT_NE(AssetCache::global->atlasData["graphics/box.png"], nullptr);

    AssetCache::initStatics();
    AssetCache::global->addAtlasData("graphics/box.png", other);
    auto fresh = AssetCache::global->getTexture("graphics/box.png");
    EXPECT_NE(fresh, picture);
    EXPECT_EQ(AssetCache::global->atlasData["graphics/box.png"], other);
    EXPECT_EQ(AssetCache::global->regions.count("graphics/box.png"), 0u);
}

TEST_F(AssetLoaderTest, ScenePictureReleasedAtDisposeWhileAGraphicStillHoldsIt) {
    auto scene = std::make_shared<AssetCache>("scenes.GameScene");
    scene->enable();
    auto region = scene->getAtlasRegion("graphics/box.png");
    auto picture = scene->textures["graphics/box.png"];
    // The global cache lent it without keeping it (addRef false): the scene's pop releases it.
    EXPECT_EQ(AssetCache::global->getAtlasRegion("graphics/box.png", false), region);
    scene->dispose();
    EXPECT_TRUE(picture->disposed());
    // Whoever still draws it sees an empty picture, never freed pixels.
    auto asRegion = std::dynamic_pointer_cast<rovurivo::graphics::atlas::AtlasRegion>(region);
    ASSERT_TRUE(asRegion);
    EXPECT_EQ(picture->width(), 0);
    EXPECT_TRUE(picture->pixels().empty());
    auto window = platform::app::Window::createHidden(8, 8);
    EXPECT_EQ(picture->getTexture(window->gl()), 0u) << "no texture is made from released pixels";
}

}  // namespace
