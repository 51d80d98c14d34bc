#include "game/scenes/TitleScreen.hpp"

#include "game/GameSetup.hpp"
#include "rovurivo/input/Input.hpp"

namespace scenes {

TitleScreen::TitleScreen() : Scene("scenes.TitleScreen") {}

void TitleScreen::begin() {
    menu = GameSetup::newTitleMenu ? GameSetup::newTitleMenu() : nullptr;
    if (menu) add(menu);
}

void TitleScreen::update() {
    Scene::update();
    if (rovurivo::input::Input::pressed("test") && GameSetup::initControls) GameSetup::initControls();
}

}  // namespace scenes
