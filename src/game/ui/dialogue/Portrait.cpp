// A dialogue speaker: its mood pictures and name tag, shown and hidden.

#include "game/ui/dialogue/Portrait.hpp"

#include <stdexcept>

#include "game/ui/VtText.hpp"
#include "rovurivo/ZAZ.hpp"

namespace ui::dialogue {

// A portrait collects its mood pictures through addEmote, creates its name tag on entering a
// scene, and rebuilds its drawn graphic at each setEmote. Both positions are static, so all
// portraits share them, and they stay at zero until the first portrait is added.
rovurivo::math::Vector2 Portrait::nametagPosition{0, 0};
rovurivo::math::Vector2 Portrait::imagePosition{0, 0};

Portrait::Portrait(const std::string& _name) : ScreenObject() {
    _class = "ui.dialogue.Portrait";
    picname = _name;
}

void Portrait::added() {
    ScreenObject::added();
    nametagPosition = {40, rovurivo::ZAZ::height - 40.0};
    imagePosition = {20, rovurivo::ZAZ::height - 300.0};
    nametag = std::make_shared<VtText>(picname, nametagPosition.x, nametagPosition.y, "font/plimtest.fnt", 32, false);
}

void Portrait::addEmote(const std::string& emoteName, const std::shared_ptr<rovurivo::graphics::Image>& emote) {
    emotes[emoteName] = emote;
}

void Portrait::setEmote(const std::string& name) {
    const auto it = emotes.find(name);
    if (it == emotes.end()) throw std::runtime_error("Portrait " + picname + " has no mood \"" + name + "\"");
    // A fresh list holds just this mood's picture and the tag, so the previous mood's picture is
    // not drawn along with it.
    collection = rovurivo::graphics::Graphiclist::create();
    image = it->second;
    collection->add(image);
    // A mood set before added has run is shown without a tag.
    if (nametag) collection->add(nametag->bmt);
    set_graphic(collection);
    image->x = imagePosition.x;
    image->y = imagePosition.y;
    visible = true;
}

void Portrait::hide() { visible = false; }

}  // namespace ui::dialogue
