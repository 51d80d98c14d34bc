#pragma once
// An entity that draws a picture in place of the system mouse cursor. It is installed through
// ZAZ::set_cursor and is in no scene list: the current scene updates and draws it.

#include <memory>

#include "rovurivo/Entity.hpp"

namespace rovurivo {

class Cursor : public Entity {
public:
    explicit Cursor(std::shared_ptr<Graphic> image = nullptr);

    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Follows the mouse in the scene's world coordinates, truncated to whole units.
    void update() override;
    void render(Camera& camera) override;
};

}  // namespace rovurivo
