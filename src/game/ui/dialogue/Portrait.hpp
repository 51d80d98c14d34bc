#pragma once
// One speaker of a dialogue: a picture per mood and a name tag, shown together while the
// speaker talks.

#include <map>
#include <memory>
#include <string>

#include "game/ui/ScreenObject.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace ui {
class VtText;
}

namespace ui::dialogue {

class Portrait : public ScreenObject {
public:
    explicit Portrait(const std::string& _name);

    std::string picname;
    std::map<std::string, std::shared_ptr<rovurivo::graphics::Image>> emotes;
    std::shared_ptr<rovurivo::graphics::Image> image;
    std::shared_ptr<rovurivo::graphics::Graphiclist> collection;
    // The speaker's name; its bitmap text is drawn inside `collection`. Created in added.
    std::shared_ptr<VtText> nametag;

    // Set each time a portrait enters a scene.
    static rovurivo::math::Vector2 nametagPosition;
    static rovurivo::math::Vector2 imagePosition;

    void added() override;
    void addEmote(const std::string& emoteName, const std::shared_ptr<rovurivo::graphics::Image>& emote);
    bool hasEmote(const std::string& name) const { return emotes.count(name) != 0; }
    // Shows the mood's picture with the name tag. The mood must be one of the speaker's.
    void setEmote(const std::string& name);
    void hide();
};

}  // namespace ui::dialogue
