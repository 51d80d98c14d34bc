#pragma once
// One clickable 64 by 64 square of the debug console: an icon centred on a half-transparent
// nine-slice background that brightens under the mouse. The action runs when the left button
// is released over the button, as reported by the console's mouse manager.

#include <functional>
#include <memory>
#include <string>

#include "rovurivo/Entity.hpp"

namespace rovurivo::graphics {
class Image;
class NineSlice;
}  // namespace rovurivo::graphics
namespace rovurivo::input {
class MouseManager;
}

namespace rovurivo::debug {

class DebugButton : public Entity {
public:
    static void registerClass(dynamic::Registry& registry);
    // Builds the button and registers it with the manager (taking the manager's type first).
    static std::shared_ptr<DebugButton> create(const std::string& img, input::MouseManager& mouseManager,
                                               std::function<void()> onPress);
    explicit DebugButton(const std::string& img);

    std::shared_ptr<graphics::NineSlice> bg;
    std::shared_ptr<graphics::Image> icon;

    void update() override;
    void onEnter();
    void onExit();
};

}  // namespace rovurivo::debug
