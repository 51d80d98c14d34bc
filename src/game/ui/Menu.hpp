#pragma once
// A grid of menu options with a selection cursor moved by "left", "right", "up" and "down"
// (with key repeat while held); "jump" confirms the selected option and runs its action.

#include <cstdint>
#include <memory>
#include <vector>

#include "rovurivo/Entity.hpp"

namespace ui {

class MenuOption;

class Menu : public rovurivo::Entity {
public:
    // Repeat interval of a held direction, in frames.
    static constexpr double ST_RESET = 10.0;

    struct Selector {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    // w columns of h empty slots, at least one column.
    Menu(std::int32_t w, std::int32_t h);

    // options[column][row]; a slot may be empty.
    std::vector<std::vector<std::shared_ptr<MenuOption>>> options;
    Selector selector;
    // Repeat timer in frames: a held direction moves only when it is 0.
    double st = 0;

    void update() override;
};

}  // namespace ui
