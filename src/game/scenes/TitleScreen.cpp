// The title scene: its menu, the rebinding of input actions on "test", and its members by name.

#include "game/scenes/TitleScreen.hpp"

#include "game/ui/TitleMenu.hpp"
#include "game/ui/controls/Controller.hpp"
#include "rovurivo/input/Input.hpp"
#include "dynamic/Registry.hpp"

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


// By name (scripts and tools).
void TitleScreen::registerClass(dynamic::Registry& r) {
    using dynamic::Args;
    r.klass<TitleScreen>("scenes.TitleScreen")
        .extends("rovurivo.Scene")
        .factory([](Args) { return std::make_shared<TitleScreen>(); })
        .field("menu", &TitleScreen::menu);
}

}  // namespace scenes
