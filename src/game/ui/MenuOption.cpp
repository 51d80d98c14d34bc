// A menu option: its label and picture, and its action.

#include "game/ui/MenuOption.hpp"

#include "game/ui/VtText.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"

namespace ui {

// An option owns its label as a separate scene entity: added creates the text and puts it in the
// same scene. The menu marks the option selected, and update turns that mark into a highlighted or
// unhighlighted call.
MenuOption::MenuOption(double _x, double _y, const std::string& _img, const std::string& _words)
    : rovurivo::Entity(_x, _y) {
    _class = "ui.MenuOption";
    if (!_img.empty()) {
        img = rovurivo::graphics::Image::create(rovurivo::assets::AssetCache::global->getAtlasRegion(_img));
        set_graphic(img);
        img->centerOrigin();
    }
    words = _words;
}

void MenuOption::added() {
    rovurivo::Entity::added();
    text = std::make_shared<VtText>(words, get_x(), get_y(), "font/plimtest.fnt", 32, false);
    if (get_scene()) get_scene()->add(text);
}

void MenuOption::update() {
    if (selected)
        highlighted();
    else
        unhighlighted();
    if (wave > 0.01) {
        time = time + 1.0;
        wave = wave - 0.2;
    } else {
        wave = 0;
        if (animating == 1) animating = 2;
    }
    // Menu::update sets the flag again while the cursor rests here, so clearing it makes the
    // highlight end once the cursor moves on.
    selected = false;
}

}  // namespace ui
