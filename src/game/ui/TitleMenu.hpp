#pragma once
// The title scene's menu: one column with "Start Game", "Options" and "Exit".

#include "game/ui/Menu.hpp"

namespace ui {

class TitleMenu : public Menu {
public:
    TitleMenu();

    void added() override;
};

}  // namespace ui
