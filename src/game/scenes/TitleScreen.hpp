#pragma once
// The first scene: it holds the title menu, and while it is current the input action "test"
// binds the game's input actions again (a gamepad plugged in after start-up is picked up).

#include <memory>

#include "rovurivo/Scene.hpp"

namespace dynamic {
class Registry;
}

namespace scenes {

class TitleScreen : public rovurivo::Scene {
public:
    static void registerClass(dynamic::Registry& registry);
    TitleScreen();

    // The title menu; null until the scene begins.
    std::shared_ptr<rovurivo::Entity> menu;

    void update() override;
    void begin() override;
};

}  // namespace scenes
