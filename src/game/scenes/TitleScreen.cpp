#include "game/scenes/TitleScreen.hpp"

#include "game/ui/TitleMenu.hpp"
#include "game/ui/controls/Controller.hpp"
#include "rovurivo/input/Input.hpp"

namespace scenes {

TitleScreen::TitleScreen() : Scene("scenes.TitleScreen") {}

void TitleScreen::begin() {
    menu = std::make_shared<ui::TitleMenu>();
    add(menu);
}

void TitleScreen::update() {
    Scene::update();
    if (rovurivo::input::Input::pressed("test")) ui::controls::Controller::init();
}

}  // namespace scenes
