// GL objects of the authored level: building and drawing it again and again leaves no GL object
// behind once each build is gone.
#include <gtest/gtest.h>

#include <memory>

#include "LevelFixture.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "platform/app/Window.hpp"
#include "platform/gl/GL.hpp"
#include "rovurivo/EngineRenderer.hpp"

using platform::gl::GL;

namespace {

class LevelGLObjectsTest : public leveltest::LevelFixture {
protected:
    // A new game scene holding a new build of the authored level, drawn once.
    void buildAndDraw(Main& game) {
        scene = std::make_shared<scenes::GameScene>();
        rovurivo::EngineTestAccess::setCurrentScene(game, scene);
        Main::run = std::make_shared<PerRunInfo>(scene);
        player = scene->player;
        player->active = false;
        load("levels/prototype1.json");
        // The bent tilemaps draw around the track camera; a fixed one at the track's start.
        scene->neoCamera = std::make_shared<gameContext::NeoCamera>(scene->level, 0, 0);
        auto& renderer = *game.renderer();
        renderer.startFrame();
        renderer.startScene(*scene);
        rovurivo::ZAZ::renderingScene = scene;
        scene->render();
        renderer.renderBatch(*scene);
        renderer.flushScene(*scene);
        rovurivo::ZAZ::renderingScene = nullptr;
        renderer.endFrame();
    }
    void dropBuild() {
        level.reset();
        player.reset();
        Main::run.reset();
        scene.reset();
    }
};

TEST_F(LevelGLObjectsTest, FiftyBuildsOfTheAuthoredLevelLeaveTheLiveObjectsWhereTheFirstDid) {
    auto window = platform::app::Window::createHidden(1280, 720);
    auto& gl = GL::context();
    auto& game = *engine;
    buildAndDraw(game);
    const auto afterFirst = gl.liveObjects();
    EXPECT_GT(afterFirst, 0) << "drawing the level makes its programs";
    for (int i = 1; i < 50; ++i) {
        dropBuild();
        buildAndDraw(game);
    }
    EXPECT_EQ(gl.liveObjects(), afterFirst);
    dropBuild();
    rovurivo::EngineTestAccess::setCurrentScene(game, nullptr);
}

}  // namespace
