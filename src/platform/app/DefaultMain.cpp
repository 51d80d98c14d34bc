// Entry point used until the game's own application entry exists: opens the configured window
// showing the background colour and runs until the window is closed.
#include <exception>
#include <iostream>

#include "platform/app/Application.hpp"

int main() {
    try {
        platform::app::Application app{platform::app::WindowConfig()};
        return app.exec();
    } catch (const std::exception& e) {
        std::cerr << "ProjectVantor: " << e.what() << "\n";
        return 1;
    }
}
