// A menu: moves its selection cursor over the grid with key repeat and runs the chosen option.

#include "game/ui/Menu.hpp"

#include <algorithm>
#include <string>

#include "game/ui/MenuOption.hpp"
#include "rovurivo/input/Input.hpp"

namespace ui {

using rovurivo::input::Input;

Menu::Menu(std::int32_t w, std::int32_t h) : rovurivo::Entity() {
    _class = "ui.Menu";
    // The grid needs a column to select in.
    const std::int32_t columns = std::max<std::int32_t>(w, 1);
    for (std::int32_t i = 0; i < columns; ++i)
        options.emplace_back(static_cast<std::size_t>(std::max<std::int32_t>(h, 0)), nullptr);
}

void Menu::update() {
    struct Move {
        const char* action;
        std::int32_t dx, dy;
    };
    static constexpr Move moves[] = {{"left", -1, 0}, {"right", 1, 0}, {"up", 0, -1}, {"down", 0, 1}};

    for (const auto& m : moves) {
        if (Input::pressed(m.action)) {
            st = 2 * ST_RESET;
            selector.x += m.dx;
            selector.y += m.dy;
        }
    }
    for (const auto& m : moves) {
        if (Input::check(m.action) && st == 0) {
            st = ST_RESET;
            selector.x += m.dx;
            selector.y += m.dy;
        }
    }

    const auto columns = static_cast<std::int32_t>(options.size());
    const auto rows = static_cast<std::int32_t>(options[0].size());
    if (selector.x < 0) selector.x = columns - 1;
    if (selector.x >= columns) selector.x = 0;
    if (selector.y < 0) selector.y = rows - 1;
    if (selector.y >= rows) selector.y = 0;

    // Rows are counted in column 0: a shorter column has no slot there, which counts as empty.
    const auto& column = options[static_cast<std::size_t>(selector.x)];
    const std::shared_ptr<MenuOption> slot =
        selector.y >= 0 && selector.y < static_cast<std::int32_t>(column.size()) ? column[static_cast<std::size_t>(selector.y)]
                                                                                 : nullptr;
    if (slot) {
        slot->selected = true;
        if (Input::pressed("jump")) slot->action();
    } else {
        selector.x = 0;
        selector.y = 0;
    }

    if (st > 0)
        st = st - 1;
    else
        st = 0;
}

}  // namespace ui
