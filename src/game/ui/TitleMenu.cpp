// The title menu's three options and their actions.

#include "game/ui/TitleMenu.hpp"

#include "game/ui/GameLink.hpp"
#include "game/ui/MenuOption.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"

namespace ui {

// Sets up a fixed one-column, three-row grid and fills it on entering the scene, adding each
// option to that scene too. Cursor movement and confirming come from Menu::update.
TitleMenu::TitleMenu() : Menu(1, 3) { _class = "ui.TitleMenu"; }

void TitleMenu::added() {
    rovurivo::Entity::added();
    using rovurivo::ZAZ;
    const double x = ZAZ::width - 200;
    const char* labels[] = {"Start Game", "Options", "Exit"};
    for (std::size_t row = 0; row < 3; ++row) {
        // Rows sit 32 apart, at 32, 64 and 96 below the middle of the screen.
        auto option = std::make_shared<MenuOption>(x, ZAZ::halfHeight + 32.0 * static_cast<double>(row + 1), "",
                                                   labels[row]);
        options[0][row] = option;
        if (get_scene()) get_scene()->add(option);
    }
    options[0][0]->action = [] { link::startGame(); };
    options[0][2]->action = [] { link::exitGame(); };
}

}  // namespace ui
