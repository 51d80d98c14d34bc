// Start-up: the asset set-up and the real start order through the loading screen onto the stage.
#include <string>

#include "CoreFixture.hpp"
#include "game/scenes/TitleScreen.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/Preloader.hpp"
#include "platform/app/Window.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/Font.hpp"
#include "platform/ui/Gamepad.hpp"
#include "game/ui/GameLink.hpp"
#include "game/ui/TitleMenu.hpp"
#include "game/ui/dialogue/DialogueHandler.hpp"
#include "game/ui/hud/GameHUD.hpp"
#include "game/ui/splash/GameSplash.hpp"
#include "rovurivo/Preloader.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"

using gametest::CoreFixture;
using platform::assets::Assets;
using rovurivo::ZAZ;

namespace {

// Clears the static asset, font and gamepad state around each test, since the tests below check
// lists and paths built from that state and must not see what an earlier test left there.
class StartupTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Assets::reset();
        platform::text::Font::reset();
        platform::ui::Gamepad::reset();
    }
    void TearDown() override {
        // The base fixture goes down first, so its own clean-up still finds the assets and fonts
        // that the next lines drop.
        CoreFixture::TearDown();
        Assets::reset();
        platform::text::Font::reset();
        rovurivo::assets::AssetCache::initStatics();
    }
};

TEST_F(StartupTest, AssetRootManifestPathAndPreloadLists) {
    ManifestResources::init(nullptr);
    const std::string dir = Assets::programDirectory();
    EXPECT_EQ(Assets::defaultRootPath(), dir);
    EXPECT_EQ(dir.back(), '/');
    // With the last character cut off, the path must not end in another slash. Exactly one
    // separator matters because library paths are made by plain joining.
    EXPECT_NE(dir.substr(0, dir.size() - 1).back(), '/');
    EXPECT_EQ(Assets::libraryPath("default"), dir + "manifest/default.json");
    EXPECT_TRUE(ManifestResources::preloadLibraries.empty());
    EXPECT_EQ(ManifestResources::preloadLibraryNames, std::vector<std::string>{"default"});
    ASSERT_EQ(platform::text::Font::enumerateFonts().size(), 1u);
    EXPECT_EQ(platform::text::Font::enumerateFonts()[0].fontPath, "font/monofonto.ttf");

    platform::app::AppConfig config;
    // No trailing slash here on purpose: the root and "manifest/default.json" are joined without a
    // separator, so a configured root has to bring its own.
    config.rootPath = "/somewhere/else";
    ManifestResources::init(&config);
    EXPECT_EQ(Assets::libraryPath("default"), "/somewhere/elsemanifest/default.json")
        << "a configured root is used as it stands";
    // The library is listed either by name or as an object, never in both lists, so the sum is 1
    // whichever applies.
    EXPECT_EQ(ManifestResources::preloadLibraryNames.size() + ManifestResources::preloadLibraries.size(), 1u);

    config.rootPath = VANTOR_ASSET_DIR;
    ManifestResources::init(&config);
    Assets::loadLibrary("default");
    // The two lists are filled by init, so it has to run again after the load for "default" to
    // move from the names to the objects.
    ManifestResources::init(&config);
    EXPECT_TRUE(ManifestResources::preloadLibraryNames.empty());
    ASSERT_EQ(ManifestResources::preloadLibraries.size(), 1u) << "a loaded library is handed over as an object";
    EXPECT_EQ(ManifestResources::preloadLibraries[0], Assets::getLibrary("default"));
}

TEST_F(StartupTest, LoadingThenMainOnTheStageThenResizeThenTheTitleScene) {
    platform::app::AppConfig config;
    config.rootPath = VANTOR_ASSET_DIR;
    config.windows[0].hidden = true;
    auto application = std::make_unique<platform::app::Application>(config);
    ManifestResources::init(&config);
    auto loader = std::make_shared<platform::app::Preloader>(std::make_shared<rovurivo::Preloader>());
    application->setPreloader(loader);
    loader->create(config);
    std::shared_ptr<Main> game;
    int resizes = 0;
    bool engineAtResize = false;
    // Registered before loading starts, so that a resize raised during the start is counted too.
    application->stage().addEventListener("resize", [&](platform::events::Event&) {
        ++resizes;
        engineAtResize = ZAZ::engine != nullptr && ZAZ::engine->app != nullptr;
    });
    bool initBeforeStartReturned = false;
    loader->onComplete.add([&] {
        game = GameSetup::start(application->stage(), false);
        // Read straight after start returns, with no frame in between, so a dialogue here can only
        // come from work done inside the start.
        initBeforeStartReturned = Main::dialogue != nullptr;
    });
    for (const auto& name : ManifestResources::preloadLibraryNames) loader->addLibraryName(name);
    loader->load();

    // Loading gets at most ten frames. The loop ends as soon as the completion callback has set
    // game, and a pump that returns false fails the test at once.
    for (int i = 0; i < 10 && !game; ++i) ASSERT_TRUE(application->pumpFrames(1));
    ASSERT_TRUE(game);
    EXPECT_TRUE(initBeforeStartReturned) << "Main::init runs inside the start, when the sprite reaches the stage";
    EXPECT_TRUE(ZAZ::fixed);
    EXPECT_EQ(resizes, 1);
    EXPECT_TRUE(engineAtResize) << "resize comes after the engine exists";
    for (int i = 0; i < 3; ++i) {
        platform::Lib::advanceClock(20);  // more than one fixed step each frame
        ASSERT_TRUE(application->pumpFrames(1));
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<scenes::TitleScreen>(game->get_scene())) << "the title scene is current";

    application->exit(0);
    // After exit the pump reports false instead of running on, and the exit code stays readable.
    EXPECT_FALSE(application->pumpFrames(1));
    EXPECT_EQ(application->exitCode(), 0);
    // The game is released before the application whose stage it was started on.
    game.reset();
    application.reset();
}

}  // namespace

namespace {

// The scene flow with the real interface: the title menu's "Start Game" leads to a game scene
// holding the HUD, the splash texts and a dialogue handler.
TEST_F(StartupTest, StartGameFromTheTitleWithTheRealInterface) {
    // There is no preloader in this test, and SetUp has reset the assets, so the asset root is set
    // by hand.
    Assets::init(VANTOR_ASSET_DIR);
    rovurivo::graphics::text::BitmapText::resetTags();
    auto& game = makeEngine();
    game.init();
    game.update();
    game.update();
    auto title = std::dynamic_pointer_cast<scenes::TitleScreen>(game.get_scene());
    ASSERT_TRUE(title);
    // The cast proves that the menu behind the title's pointer is the real TitleMenu and not just
    // something that fits its declared type.
    ASSERT_TRUE(std::dynamic_pointer_cast<ui::TitleMenu>(title->menu));
    EXPECT_EQ(title->menu->get_scene(), title.get());

    ui::link::startGame();
    // The level, player and checkpoint must exist as soon as startGame returns. The engine's own
    // scene, the camera and the HUD are looked at only after two more updates.
    auto scene = scenes::GameScene::get_current();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->level) << "the level is read and built on the track";
    EXPECT_TRUE(scene->player);
    EXPECT_TRUE(scenes::GameScene::checkpoint) << "the first record is in place";
    game.update();
    game.update();
    EXPECT_EQ(game.get_scene(), scene);
    EXPECT_TRUE(scene->neoCamera);
    auto hud = std::dynamic_pointer_cast<ui::hud::GameHUD>(Main::hud);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->get_scene(), scene.get());
    EXPECT_TRUE(hud->inventory) << "the HUD made its inventory panel when it was added";
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::splash::GameSplash>(Main::splash));
    EXPECT_EQ(Main::dialogue->get_scene(), scene.get());
    EXPECT_EQ(ui::link::run(), Main::run.get());

    // The local hud pointer keeps the old HUD alive across the scene change, so its emptied object
    // list can still be read.
    Main::changeScene(std::make_shared<scenes::TitleScreen>());
    EXPECT_TRUE(hud->objects.empty()) << "the old HUD is burned";
    rovurivo::graphics::text::BitmapText::resetTags();
}

}  // namespace
