#pragma once
// The game started as its executable starts it, headless on the platform's manual clock, and its
// end: shared by the tests that play the real program.

#include <cstdint>
#include <memory>
#include <string>

#include "game/GameSetup.hpp"
#include "game/Main.hpp"
#include "platform/Lib.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/math/Random.hpp"

namespace testsupport {

// The program's start, as its entry does it, with the game's own configuration in a hidden
// window and its assets under `assetDir`. One seed is set before the engine is built, as a
// player's replay would: the engine-wide generator (a kicked ball's spin) starts from it, and the
// general source (the wobble, the decorations, the lightning's flips) is seeded from it when the
// engine is built. `game` is filled once loading completes, as the frames are pumped.
inline void launchGame(std::unique_ptr<platform::app::Application>& application, std::shared_ptr<Main>& game,
                       const std::string& assetDir, std::int32_t seed) {
    GameSetup::setup();
    platform::Lib::reset();
    platform::Lib::setManualClock(1000);
    platform::assets::Assets::reset();
    rovurivo::assets::AssetCache::initStatics();
    rovurivo::math::Random::set_randomSeed(seed);
    auto config = GameSetup::config();
    config.windows[0].hidden = true;
    config.rootPath = assetDir;
    application = std::make_unique<platform::app::Application>(config);
    GameSetup::launch(*application, config, [&game](std::shared_ptr<Main> started) { game = std::move(started); });
}

// The program's end: the game, then its window and application, and the state they left.
inline void endGame(std::unique_ptr<platform::app::Application>& application, std::shared_ptr<Main>& game) {
    game.reset();
    application.reset();
    rovurivo::math::Random::reset();
    GameSetup::reset();
    platform::assets::Assets::reset();
    rovurivo::assets::AssetCache::initStatics();
    platform::Lib::reset();
}

}  // namespace testsupport
