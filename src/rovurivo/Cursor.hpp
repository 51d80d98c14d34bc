#pragma once
// An entity that draws a picture in place of the system mouse cursor. It is installed through
// ZAZ::set_cursor and is in no scene list: the current scene updates and draws it, and makes
// itself the cursor's scene whenever it applies its lists.

#include <memory>

#include "rovurivo/Entity.hpp"
#include "rovurivo/ImageType.hpp"

namespace rovurivo {

class Cursor : public Entity {
public:
    // Makes the class reachable by name.
    static void registerClass(dynamic::Registry& registry);

    // Draws an image of the source, smoothed.
    explicit Cursor(const ImageType& image);
    // Draws the given graphic as it is.
    explicit Cursor(std::shared_ptr<Graphic> graphic = nullptr);

    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Follows the mouse in the scene's world coordinates, truncated to whole units. Before the
    // cursor has a scene (installed during an update) it stays where it is.
    void update() override;
    // An image keeps its size on the screen whatever the camera's zoom and the screen's scale.
    void render(Camera& camera) override;
};

}  // namespace rovurivo
